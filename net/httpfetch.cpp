#include "net/httpfetch.h"

#include "io/ownfolder.h"
#include "net/fetchmodule.h"

#include <dlfcn.h>
#include <mutex>

namespace {

struct LoadedModule {
    FetchModuleEntry entry = nullptr;
    std::string error;
};

// Loads the module once; it stays loaded for the life of the process.
const LoadedModule& Module() {
    static LoadedModule module;
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string folder = OwnFolder();
        const std::string candidates[] = {folder + "/" + kFetchModuleFile,
                                          folder + "/" GALEPLOT_LIBEXEC_FROM_BIN "/" +
                                              kFetchModuleFile};
        for (const std::string& path : candidates) {
            void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                if (module.error.empty())
                    module.error = dlerror();
                continue;
            }
            module.entry = reinterpret_cast<FetchModuleEntry>(dlsym(handle, kFetchModuleEntry));
            if (module.entry != nullptr)
                return;
            module.error = path + " has no " + kFetchModuleEntry;
        }
    });
    return module;
}

} // namespace

FetchResponse Fetch(const FetchRequest& request) {
    const LoadedModule& module = Module();
    FetchResponse response;
    if (module.entry == nullptr) {
        response.error = std::string("cannot load ") + kFetchModuleFile + ": " + module.error;
        return response;
    }
    module.entry(request, &response);
    return response;
}
