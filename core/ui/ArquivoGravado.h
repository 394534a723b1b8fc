#pragma once

#include "core/util/ArquivoGravado.h"
