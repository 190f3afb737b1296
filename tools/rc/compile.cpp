/*
 * Runs a script through the preprocessor and then the parser, which share one Files object, so its
 * dependency list is taken only after both have run.
 */
#include "compile.h"

#include "parser.h"
#include "preprocessor.h"

namespace rc {

Compilation compile(const std::filesystem::path& script, const CompileOptions& options) {
    Files files(options.include_dirs);
    Preprocessor preprocessor(files, options.code_page);
    for (const auto& [name, value] : options.defines) preprocessor.define(name, value);
    std::vector<Token> tokens = preprocessor.run(script);

    // "Unexpected end" is reported at the last line that said anything.
    const Location end = tokens.empty() ? Location{std::make_shared<const std::string>(script.string()), 1}
                                        : tokens.back().where;
    // The tokens are moved away here, so the end location is copied from them first.
    Parser parser(std::move(tokens), files, script.parent_path(), end, options.language);
    parser.run();
    return Compilation{parser.resources().take(), files.dependencies()};
}

} // namespace rc
