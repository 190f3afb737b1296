// The headers every part of the program uses.
#pragma once

#include <platform/afx.h>

#include <boost/bind/bind.hpp>
#include <boost/function.hpp>
#include <tandro/tandro.hpp>
