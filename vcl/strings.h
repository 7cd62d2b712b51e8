// TStrings, the class library's list of texts each with an object, and TStringList, the list
// that holds its own items.
//
// Indexes outside the list raise EListError ("List index out of bounds (n)"). IndexOf compares
// with CompareText (ASCII letters folded, double-byte characters as they are). Text ends every
// line with CR LF; SetText splits at CR LF, CR or LF, and a final line break makes no empty
// last line.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "vcl/export.h"
#include "vcl/object.h"

namespace vcl {

class VCL_API TStrings : public TPersistent {
  VCL_CLASS(TStrings, TPersistent)
  virtual int Count() const = 0;
  AnsiString Strings(int index) const { return Get(index); }
  void SetStrings(int index, const AnsiString& text) { Put(index, text); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* object) { PutObject(index, object); }

  // Appends (a sorted list inserts in order) and returns the item's index.
  virtual int Add(const AnsiString& text);
  int AddObject(const AnsiString& text, TObject* object);
  virtual void Insert(int index, const AnsiString& text) = 0;
  void InsertObject(int index, const AnsiString& text, TObject* object);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual int IndexOf(std::string_view text) const;
  void AddStrings(const TStrings* strings);

  AnsiString Text() const;
  void SetText(std::string_view text);

  // Brackets a series of changes; the list reports one change when the last bracket closes.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  void Assign(TPersistent* source) override;

 protected:
  virtual AnsiString Get(int index) const = 0;
  virtual void Put(int index, const AnsiString& text);
  virtual TObject* GetObject(int index) const;
  virtual void PutObject(int index, TObject* object);
  // Called when the first bracket opens (true) and the last closes (false).
  virtual void SetUpdateState(bool updating);
  [[noreturn]] static void Error(int index);
  void CheckIndex(int index) const {
    if (index < 0 || index >= Count()) Error(index);
  }

 private:
  int updateCount_ = 0;
};

class VCL_API TStringList : public TStrings {
  VCL_CLASS(TStringList, TStrings)
  TStringList() = default;

  int Count() const override { return static_cast<int>(items_.size()); }
  int Add(const AnsiString& text) override;
  void Insert(int index, const AnsiString& text) override;
  void Delete(int index) override;
  void Clear() override;
  int IndexOf(std::string_view text) const override;

  // The item's text itself, without a copy (EListError outside the list).
  const AnsiString& StringAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) Error(index);
    return items_[static_cast<size_t>(index)].text;
  }

  bool Sorted() const { return sorted_; }
  // A sorted list keeps its items in CompareText order (equal texts in the order they came).
  void SetSorted(bool sorted);
  void Sort();

  // Runs after every change, or once after a bracket of changes.
  std::function<void(TObject* sender)> OnChange;

 protected:
  AnsiString Get(int index) const override;
  void Put(int index, const AnsiString& text) override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;
  void SetUpdateState(bool updating) override;
  // Inserts without the sorted rule, and the hooks of lists that belong to a control.
  virtual void InsertItem(int index, const AnsiString& text, TObject* object);
  virtual void Changed();

 private:
  struct Item {
    AnsiString text;
    TObject* object;
  };
  std::vector<Item> items_;
  bool sorted_ = false;
  bool changedWhileUpdating_ = false;
};

}  // namespace vcl
