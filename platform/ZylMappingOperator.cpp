/*
 * Holds the class macro that matches the declaration in the header.
 */
#include "ZylMappingOperator.h"

ZYL_IMPLEMENT_CLASS(ZylMappingOperator, ZylBaseUnknown)
