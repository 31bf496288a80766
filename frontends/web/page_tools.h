// The page's recorder: every input the module takes passes it, as every input of the window
// passes the window's, so that a recording started at any time begins from the right state.
#pragma once
#include "frontends/common/input_recorder.h"

InputRecorder& PageRecorder();
