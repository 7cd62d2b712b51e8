// ThreadObjects: the system objects of one thread. QVBaseV1 keeps no process-wide objects: each
// thread that initialises the library owns one block of six slots, each owning its object:
//
//   0 communication wrapper TQVCom        3 language object TTranslate (sysinfo/translate.h)
//   1 crypto wrapper TQVCrypt             4 system information SysInfo (sysinfo/sysinfo.h)
//   2 reference data TSysProperty         5 session record TGlobalVar (session/)
//
// The block is reached only through CurrentThreadObjects, the calling thread's; every slot of a
// thread that never filled it is empty, and taking the object of an empty slot (Required)
// throws TException "BAS0000 System has not been inited.". A slot holds its object with the
// deleter given when it was stored, so that a slot can hold a type this folder only declares
// (the session record lives above, in session/), and optionally a stop that ends what the
// object runs (the session record's keep-alive thread, which uses slots 0 and 1 through shares
// of them, Share).
//
// Release runs every slot's stop first, then lets the objects go in slot order 0 to 5, each
// slot cleared before its object goes (an object goes with its last share). The host API's
// InitModule releases the calling thread's block before filling it again; the library's unload
// releases every block still filled (ReleaseEveryThreadObjects); and a thread that ends has its
// block released and freed, so that a host running each request on a thread of its own leaves
// nothing behind (its session at the bank, never logged out, lapses as after a host that
// ended). Only the owning thread uses its block, except the release at unload; a block holds no
// lock, the list of blocks one. QVBaseV1 only.
#pragma once

#include <memory>
#include <utility>

#include "bridges/globals.h"
#include "edition/export.h"
#if !QV_EDITION_V1
#error "the per-thread object block belongs to QVBaseV1 only"
#endif

class TQVCom;
class TQVCrypt;
class TSysProperty;
class TTranslate;
class SysInfo;
class TGlobalVar;

// One owning slot of a block.
template <class T>
class ThreadSlot {
 public:
  using Deleter = void (*)(T*);
  using Stopper = void (*)(T&);

  ThreadSlot() = default;
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;

  // The object, null when the slot is empty.
  T* Get() const { return object_.get(); }
  // The object; TException "BAS0000 System has not been inited." when the slot is empty.
  T& Required() const { return globals::Required(object_.get()); }
  // A share of the object (null when the slot is empty): the object lives until the slot and
  // every share have let it go.
  std::shared_ptr<T> Share() const { return object_; }

  // Stores the object, owned from now on and given to deleter when it goes; stop (may be null)
  // runs before any object of the block is deleted. An object the slot held before is let go
  // first (its stop run).
  void Reset(T* object, Deleter deleter, Stopper stop = nullptr) {
    Stop();
    Delete();
    if (object == nullptr) return;
    object_ = std::shared_ptr<T>(object, deleter != nullptr ? deleter : +[](T*) {});
    stop_ = stop;
  }
  // Stores an object of a complete type, deleted with delete.
  template <class U>
  void Reset(std::unique_ptr<U> object, Stopper stop = nullptr) {
    Reset(object.release(), [](T* held) { delete static_cast<U*>(held); }, stop);
  }

  // Runs the stop of the object held, once.
  void Stop() {
    if (object_ != nullptr && stop_ != nullptr) std::exchange(stop_, nullptr)(*object_);
  }
  // Clears the slot, then lets the object go (deleted unless a share still holds it).
  void Delete() {
    stop_ = nullptr;
    object_.reset();  // empties the slot first, then drops the share it held
  }

 private:
  std::shared_ptr<T> object_;
  Stopper stop_ = nullptr;
};

struct ThreadObjects {
  ThreadSlot<TQVCom> com;               // 0
  ThreadSlot<TQVCrypt> crypt;           // 1
  ThreadSlot<TSysProperty> sysProperty;  // 2
  ThreadSlot<TTranslate> translate;     // 3
  ThreadSlot<SysInfo> sysInfo;          // 4
  ThreadSlot<TGlobalVar> globalVar;     // 5

  // Every slot's stop, then every object deleted in slot order; all six slots are empty after.
  void Release();
  // True when no slot holds an object.
  bool Empty() const;
};

// The calling thread's block, made empty at the thread's first call.
QV_V1_API ThreadObjects& CurrentThreadObjects();

// Releases the block of every thread that has one (the library's unload). Registered as an exit
// handler of this library when the first block is made, so that it runs when the library is
// unloaded or the process ends. A thread ending meanwhile waits until it is done.
void ReleaseEveryThreadObjects();

// Registers ReleaseEveryThreadObjects as an exit handler of this library once more, so that at
// the process's end it runs before the exit handlers of every library loaded until now: the outside libraries'
// static objects go in those (also those they make on first use), and a keep-alive thread still
// running uses them. The host API's InitModule calls it after it first loads them, its Login
// before it first starts the keep-alive thread: once each while this library is loaded, since
// what registers handlers then (libcrypto's clean-up, the platform's and the class library's
// static objects made on first use) does so once per process, and the outside libraries'
// stand-ins register none however often they are loaded. A registration at every session would
// only grow the C library's list of exit handlers, which keeps every entry until this library
// goes.
void RegisterReleaseAtExit();
