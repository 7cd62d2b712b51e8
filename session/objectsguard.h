// The guard of QVBase's process-wide objects: the wrappers g_QVCrypt and g_QVCom, g_SysInfo,
// g_SysProperty and the language library, which InitModule destroys and builds again.
//
// InitModule holds it alone (ObjectsRebuild) from its teardown to its answer's text; every other
// call that reads the objects (Login, Logout, GetSysInfo, SetAlive, SetConfig, and a refused
// InitModule making its text) holds it shared (ObjectsUse) from its first check to its answer's
// text. So a call on another host thread never reads what a rebuild is destroying: it waits until
// the rebuild is over and then finds the new objects, or none. A rebuild that waits for the calls
// inside keeps new calls out for a moment (a tenth of a second), so that a host thread that calls
// without a pause does not hold it off; past that moment a new call goes in beside the others, so
// that no call waits for a rebuild that waits for a call that waits for it (a call whose dialog's
// handler waits for another thread's call). Logout ends the session through the objects but
// destroys none of them: it reads them shared, and the login lock (session/loginlock.h) keeps it
// apart from Login and InitModule.
//
// A thread holds the guard once: a call made on a thread that holds it already (a host handler
// that a dialog or message box of an earlier call runs on that thread) runs inside that hold.
// A rebuild asked for there cannot wait for its own thread and is refused (Taken false).
//
// The keep-alive thread never takes it: it keeps shares of the wrappers it uses, and the teardown
// waits for it to end, at most the stop timeout. QVBaseV1 keeps its objects per thread
// (sysinfo/threadobjects.h): there every hold is taken at once and excludes nothing.
#pragma once

// A shared hold for the scope.
class ObjectsUse {
 public:
  ObjectsUse();
  ~ObjectsUse();
  ObjectsUse(const ObjectsUse&) = delete;
  ObjectsUse& operator=(const ObjectsUse&) = delete;

 private:
  bool owns_ = false;
};

// The hold alone for the scope, once every shared hold of other threads has ended.
class ObjectsRebuild {
 public:
  ObjectsRebuild();
  ~ObjectsRebuild();
  ObjectsRebuild(const ObjectsRebuild&) = delete;
  ObjectsRebuild& operator=(const ObjectsRebuild&) = delete;

  // False when the calling thread holds the guard shared: the rebuild must not run.
  bool Taken() const { return taken_; }

 private:
  bool owns_ = false;
  bool taken_ = false;
};
