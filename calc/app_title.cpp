#include "app_title.h"

namespace tavrelo {

std::string AppTitle;

void SetAppTitle() { AppTitle = "Tavrelo v2.0c"; }

}  // namespace tavrelo
