// The entry point of "quillarbor-signature.so".

#include "app/update/UpdateSignature.h"

namespace sm = quillarbor::update::signature_module;

extern "C" __attribute__((visibility("default"))) const sm::Table* quillarbor_signature_module()
{
    static const sm::Table table { sizeof(sm::Table), sm::version, &sm::opensslEd25519SignatureHolds };
    return &table;
}
