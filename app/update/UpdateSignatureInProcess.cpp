// The update feed's signature check linked into the program (tests and benchmarks).

#include "app/update/UpdateSignature.h"

namespace quillarbor::update::signature_module {

const Table* signatureTable()
{
    static const Table table { sizeof(Table), version, &opensslEd25519SignatureHolds };
    return &table;
}

} // namespace quillarbor::update::signature_module
