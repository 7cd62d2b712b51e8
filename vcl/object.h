// The root of the class library's object model: TObject with its class record, and
// TPersistent, the base of everything that can be assigned from another object.
//
// Every class declares its class record with VCL_CLASS(Name, Parent) as the first line of its
// body (the body continues public): ClassName() is the class's own spelling ("TForm",
// "TQVEdit"), ClassParent() the record of its parent class, up to TObject, whose parent is null.
// Records compare by class name, so a class seen from several libraries is one class. Is-a tests
// are dynamic_cast.
//
// Dispatch hands a message record (TMessage, vcl/messages.h) to the object's handler of it;
// what no class handles goes to DefaultHandler, which does nothing.
#pragma once

#include <string>

#include "vcl/export.h"

namespace vcl {

using AnsiString = std::string;

// A class record.
class VCL_API TMetaClass {
 public:
  TMetaClass(const char* name, const TMetaClass* parent) : name_(name), parent_(parent) {}
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  AnsiString ClassName() const { return name_; }
  const TMetaClass* ClassParent() const { return parent_; }
  // True for this class and every class derived from other.
  bool InheritsFrom(const TMetaClass* other) const;

 private:
  const char* name_;
  const TMetaClass* parent_;
};

using TClass = const TMetaClass*;

#define VCL_CLASS(Name, Parent)                                        \
 public:                                                               \
  static ::vcl::TClass StaticClass() {                                 \
    static const ::vcl::TMetaClass meta(#Name, Parent::StaticClass()); \
    return &meta;                                                      \
  }                                                                    \
  ::vcl::TClass ClassType() const override { return StaticClass(); }   \
                                                                       \
 public:

class VCL_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  static TClass StaticClass();
  virtual TClass ClassType() const;
  AnsiString ClassName() const { return ClassType()->ClassName(); }
  TClass ClassParent() const { return ClassType()->ClassParent(); }
  bool InheritsFrom(TClass other) const { return ClassType()->InheritsFrom(other); }

  virtual void Dispatch(void* message);
  virtual void DefaultHandler(void* message);
};

class VCL_API TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)
  // Copies source into this object; a class that cannot take source raises EConvertError
  // ("Cannot assign a TX to a TY").
  virtual void Assign(TPersistent* source);

 protected:
  virtual void AssignTo(TPersistent* dest);
};

}  // namespace vcl
