// Closed standard descriptors filled first thing, so that no file the program opens takes their
// place.
#pragma once

namespace logwer {

// Call first thing in main, before any file is opened. A program started with its standard
// input, output or error closed (`logwer-check DIR >&-`) would get that number for the first file
// it opens, and what it means for the terminal would land in the file: the report, say. Each of the
// three that is closed is opened on the null device, which takes what is written and yields
// nothing. Raises EInOutError when the null device cannot be opened.
void OpenClosedStandardDescriptors();

}  // namespace logwer
