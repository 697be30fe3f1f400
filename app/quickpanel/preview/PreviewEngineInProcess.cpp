// The preview engine linked into the program (tests and benchmarks): Qt WebEngine started
// with the program, as it does when linked, and the page's scheme registered on first use,
// as the module loader does.
#include "app/quickpanel/preview/PreviewEngineModule.h"

namespace quillarbor {

// Linked in, the engine is loaded with the program, its graphics context made with it.
void sharePreviewEngineGraphics()
{ }
void loadPreviewEngineCode()
{ }

// A change of the engine is a change of the program, which its record names already.
std::string previewEngineIdentity()
{
    return "linked";
}

base::Result<const preview_engine::Table*> previewEngine()
{
    static const preview_engine::Table* table = [] {
        const preview_engine::Table& engine = previewEngineTable();
        engine.registerSchemes();
        return &engine;
    }();
    return table;
}

} // namespace quillarbor
