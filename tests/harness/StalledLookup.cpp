// Preloaded into a program, it stalls the system's lookup of one host name, as a name
// server that does not answer would, and lets every other lookup through.
#include <cstring>
#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

extern "C" int getaddrinfo(const char *node, const char *service, const addrinfo *hints, addrinfo **found)
{
    using Lookup = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
    static const auto systemLookup = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, "count.stalled.example") == 0)
        sleep(120); // twice as long as a test waits for the program to end
    return systemLookup(node, service, hints, found);
}
