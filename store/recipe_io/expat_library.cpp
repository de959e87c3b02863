#include "store/recipe_io/expat_library.h"

#include "store/shared_library.h"

namespace savorin::recipe_io {

namespace {

ExpatLibrary load() {
  const SharedLibrary lib("libexpat.so.1", "XML files cannot be read", "libexpat1");
  ExpatLibrary x{};
  lib.bind(x.ParserCreate, "XML_ParserCreate");
  lib.bind(x.ParserFree, "XML_ParserFree");
  lib.bind(x.SetUserData, "XML_SetUserData");
  lib.bind(x.SetElementHandler, "XML_SetElementHandler");
  lib.bind(x.SetCharacterDataHandler, "XML_SetCharacterDataHandler");
  lib.bind(x.SetEntityDeclHandler, "XML_SetEntityDeclHandler");
  lib.bind(x.SetExternalEntityRefHandler, "XML_SetExternalEntityRefHandler");
  lib.bind(x.SetParamEntityParsing, "XML_SetParamEntityParsing");
  lib.bind(x.Parse, "XML_Parse");
  lib.bind(x.StopParser, "XML_StopParser");
  lib.bind(x.GetErrorCode, "XML_GetErrorCode");
  lib.bind(x.ErrorString, "XML_ErrorString");
  lib.bind(x.GetCurrentLineNumber, "XML_GetCurrentLineNumber");
  return x;
}

}  // namespace

const ExpatLibrary& expat() {
  static const ExpatLibrary library = load();
  return library;
}

}  // namespace savorin::recipe_io
