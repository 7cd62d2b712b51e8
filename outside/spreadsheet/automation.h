// The stand-in's Automation objects: the application, its workbook collection, the workbooks,
// their sheet collections, the sheets and ranges of cells, each answering the members listed
// in README.md and refusing every other name (DISP_E_UNKNOWNNAME).
//
// One application's objects share its state and one lock; every member call is counted and
// recorded by the test control first (outside/spreadsheet/control.h), which may fail it.
#pragma once

#include "platform/comtypes.h"

namespace spreadsheet {

// Starts an application: a new one with no workbook, registered as the running instance unless
// another is (the class factory's create).
platform::HRESULT CreateApplication(const platform::IID& iid, void** object);

}  // namespace spreadsheet
