// One function per kind of resource statement; each reads the statement after its type
// keyword and adds what it compiles to the parser's resources.
#pragma once

#include "parser.h"

namespace rc {

void compile_dialog(Parser& p, const Header& h, bool extended);
void compile_menu(Parser& p, const Header& h);
void compile_icon_group(Parser& p, const Header& h, std::uint16_t image_type);
void compile_bitmap(Parser& p, const Header& h);
void compile_version(Parser& p, const Header& h);
void compile_user_data(Parser& p, const Header& h, const ResourceId& type);

} // namespace rc
