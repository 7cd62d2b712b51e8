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
 * With --two-host-threads (QVBaseV1, whose session belongs to the thread that logged in): two
 * host threads each InitModule and Login (demo and the card user carddemo), then take turns:
 * SetAlive and GetSysInfo on each, each answering for its own user, also after the other's
 * logout and the other's login again; both log out; the library is closed and must be gone.
 * Their keep-alive threads run meanwhile (QV_KEEPALIVE_PERIOD short).
 *
 * Usage: plainhost LIBRARY LANGUAGE_LIBRARY (QV_REGISTRY names the sample installation's
 * registry file; LANGUAGE_LIBRARY is the installation's bin/wordhoard.so), or plainhost
 * --two-host-threads LIBRARY.
 * Exit status 0 when every call answered 0 (and with --two-host-threads the right user), the
 * library and the language library were gone after dlclose, and the process ended cleanly.
 */
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "session/qvbase_api.h"

static void* library;

static void* Entry(const char* name) {
  void* entry = dlsym(library, name);
  if (entry == NULL) fprintf(stderr, "plainhost: no %s\n", name);
  return entry;
}

/* Whether the result list (KEY=VALUE items joined by " ;") holds the item whole. */
static int HasItem(const char* list, const char* item) {
  const size_t length = strlen(item);
  for (const char* at = strstr(list, item); at != NULL; at = strstr(at + 1, item)) {
    const int starts = at == list || at[-1] == ';';
    const int ends = at[length] == '\0' || at[length] == ' ';
    if (starts && ends) return 1;
  }
  return 0;
}

/* Runs one list call; 0 when it answered 0, its result held the item expected (when one is given)
 * and its buffer went back. */
static int ListCallExpecting(const char* name, const char* params, const char* item) {
  QVBaseListCall call = (QVBaseListCall)Entry(name);
  QVBaseFreeBuffer freeBuffer = (QVBaseFreeBuffer)Entry("FreeBuffer");
  char err[QVBASE_ERR_SIZE] = "";
  char* out = NULL;
  int outLen = 0;
  int found = item == NULL;
  if (call == NULL || freeBuffer == NULL) return 1;
  const int code = call(params, &out, &outLen, err);
  if (code != 0) fprintf(stderr, "plainhost: %s answered %d: %s\n", name, code, err);
  if (out != NULL && item != NULL) found = HasItem(out, item);
  if (code == 0 && !found)
    fprintf(stderr, "plainhost: %s did not answer %s: %s\n", name, item, out ? out : "");
  if (out != NULL && freeBuffer(out, err) != 0) return 1;
  return code != 0 || !found;
}

static int ListCall(const char* name, const char* params) { return ListCallExpecting(name, params, NULL); }

/* Runs one call with an error buffer only; 0 when it answered 0. */
static int ErrCall(const char* name) {
  QVBaseErrCall call = (QVBaseErrCall)Entry(name);
  char err[QVBASE_ERR_SIZE] = "";
  if (call == NULL) return 1;
  const int code = call(err);
  if (code != 0) fprintf(stderr, "plainhost: %s answered %d: %s\n", name, code, err);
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

/* The two host threads take turns: each step runs on its thread when the turn is its. */
enum { HOST_A, HOST_B };

struct Step {
  int host;
  const char* call; /* InitModule, Login, GetSysInfo (list calls), SetAlive, Logout */
  const char* params;
  const char* item; /* what GetSysInfo must answer */
};

static const char kInit[] = "APPNAM=QVDemo ;CONTYP=1";
static const char kLoginA[] = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
static const char kLoginB[] = "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818";
static const char kUser[] = "SYSTYP=USRINF";

static const struct Step kSteps[] = {
    {HOST_A, "InitModule", kInit, NULL},
    {HOST_A, "Login", kLoginA, NULL},
    {HOST_B, "InitModule", kInit, NULL},
    {HOST_B, "Login", kLoginB, NULL},
    {HOST_A, "SetAlive", NULL, NULL},
    {HOST_A, "GetSysInfo", kUser, "LGNNAM=demo"},
    {HOST_B, "SetAlive", NULL, NULL},
    {HOST_B, "GetSysInfo", kUser, "LGNNAM=carddemo"},
    {HOST_A, "Logout", NULL, NULL},
    {HOST_B, "SetAlive", NULL, NULL},
    {HOST_B, "GetSysInfo", kUser, "LGNNAM=carddemo"},
    {HOST_A, "Login", kLoginA, NULL},
    {HOST_B, "Logout", NULL, NULL},
    {HOST_A, "SetAlive", NULL, NULL},
    {HOST_A, "GetSysInfo", kUser, "LGNNAM=demo"},
    {HOST_A, "Logout", NULL, NULL},
};
enum { STEP_COUNT = sizeof kSteps / sizeof kSteps[0] };

static pthread_mutex_t turnLock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t turnChanged = PTHREAD_COND_INITIALIZER;
static int turn;     /* the next step */
static int failures; /* steps that did not answer as they should */

static int RunStep(const struct Step* step) {
  if (step->params == NULL) return ErrCall(step->call);
  return ListCallExpecting(step->call, step->params, step->item);
}

/* A host thread: runs its steps in turn with the other's. */
static void* Host(void* host) {
  const int self = *(const int*)host;
  pthread_mutex_lock(&turnLock);
  for (;;) {
    while (turn < STEP_COUNT && kSteps[turn].host != self) pthread_cond_wait(&turnChanged, &turnLock);
    if (turn == STEP_COUNT) break;
    const struct Step* step = &kSteps[turn];
    pthread_mutex_unlock(&turnLock);
    const int failed = RunStep(step);
    if (strcmp(step->call, "Login") == 0) {
      /* a moment for the keep-alive threads to probe beside the hosts' calls */
      const struct timespec pause = {0, 50 * 1000 * 1000};
      nanosleep(&pause, NULL);
    }
    pthread_mutex_lock(&turnLock);
    failures += failed;
    ++turn;
    pthread_cond_broadcast(&turnChanged);
  }
  pthread_mutex_unlock(&turnLock);
  return NULL;
}

static int TwoHostThreads(const char* file) {
  static const int hosts[] = {HOST_A, HOST_B};
  pthread_t threads[2];
  if (Open(file)) return 1;
  for (int i = 0; i < 2; ++i) {
    if (pthread_create(&threads[i], NULL, Host, (void*)&hosts[i]) != 0) return 1;
  }
  for (int i = 0; i < 2; ++i) pthread_join(threads[i], NULL);
  dlclose(library);
  return failures != 0 || StillLoaded(file);
}

int main(int argc, char** argv) {
  const char* init = "APPNAM=QVDemo ;CONTYP=1";
  const char* login = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
  if (argc == 3 && strcmp(argv[1], "--two-host-threads") == 0) return TwoHostThreads(argv[2]);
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
