#pragma once

// expat, loaded when the first XML file is read (store/shared_library.h).

#include <expat.h>

namespace savorin::recipe_io {

struct ExpatLibrary {
  decltype(&::XML_ParserCreate) ParserCreate;
  decltype(&::XML_ParserFree) ParserFree;
  decltype(&::XML_SetUserData) SetUserData;
  decltype(&::XML_SetElementHandler) SetElementHandler;
  decltype(&::XML_SetCharacterDataHandler) SetCharacterDataHandler;
  decltype(&::XML_SetEntityDeclHandler) SetEntityDeclHandler;
  decltype(&::XML_SetExternalEntityRefHandler) SetExternalEntityRefHandler;
  decltype(&::XML_SetParamEntityParsing) SetParamEntityParsing;
  decltype(&::XML_Parse) Parse;
  decltype(&::XML_StopParser) StopParser;
  decltype(&::XML_GetErrorCode) GetErrorCode;
  decltype(&::XML_ErrorString) ErrorString;
  decltype(&::XML_GetCurrentLineNumber) GetCurrentLineNumber;
};

// Loaded once and kept. Throws jet::Error (kUnsupported) when expat is not
// installed.
const ExpatLibrary& expat();

}  // namespace savorin::recipe_io
