/*
 * A host in plain C that loads QVBase with the system's own dlopen, as a host that has none of
 * this project's libraries does, and ends without a Logout: InitModule twice, a login, the
 * library closed and opened again between two sessions, InitModule once more, then the process
 * ends.
 *
 * The host's dlclose unloads the library: its teardown runs then (the language library it
 * loaded is unloaded with it). The second session's teardown runs at the process's end, after
 * the static objects of the libraries it uses: it must neither crash nor touch what is gone.
 *
 * Usage: plainhost LIBRARY LANGUAGE_LIBRARY (QV_REGISTRY names the sample installation's
 * registry file; LANGUAGE_LIBRARY is the installation's bin/wordhoard.so).
 * Exit status 0 when every call answered 0, the library and the language library were gone
 * after dlclose, and the process ended cleanly.
 */
#include <dlfcn.h>
#include <stdio.h>

#include "session/qvbase_api.h"

static void* library;

static void* Entry(const char* name) {
  void* entry = dlsym(library, name);
  if (entry == NULL) fprintf(stderr, "plainhost: no %s\n", name);
  return entry;
}

/* Runs one list call; 0 when it answered 0 and its buffer went back. */
static int ListCall(const char* name, const char* params) {
  QVBaseListCall call = (QVBaseListCall)Entry(name);
  QVBaseFreeBuffer freeBuffer = (QVBaseFreeBuffer)Entry("FreeBuffer");
  char err[QVBASE_ERR_SIZE] = "";
  char* out = NULL;
  int outLen = 0;
  if (call == NULL || freeBuffer == NULL) return 1;
  const int code = call(params, &out, &outLen, err);
  if (code != 0) fprintf(stderr, "plainhost: %s answered %d: %s\n", name, code, err);
  if (out != NULL && freeBuffer(out, err) != 0) return 1;
  return code != 0;
}

/* 0 when the file is not loaded in the process any more. */
static int StillLoaded(const char* file) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
  if (handle == NULL) return 0;
  fprintf(stderr, "plainhost: %s is still loaded after dlclose\n", file);
  dlclose(handle);
  return 1;
}

static int Open(const char* file) {
  library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) fprintf(stderr, "plainhost: %s\n", dlerror());
  return library == NULL;
}

int main(int argc, char** argv) {
  const char* init = "APPNAM=QVDemo ;CONTYP=1";
  const char* login = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
  if (argc != 3) return 2;
  if (Open(argv[1]) || ListCall("InitModule", init) || ListCall("InitModule", init) ||
      ListCall("Login", login)) {
    return 1;
  }
  dlclose(library);
  if (StillLoaded(argv[1]) || StillLoaded(argv[2])) return 1;
  if (Open(argv[1]) || ListCall("InitModule", init) || ListCall("Login", login)) return 1;
  return 0;
}
