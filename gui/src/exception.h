#pragma once

#include <string>

namespace gui {

// The one exception type of the toolkit, thrown by value.
class Exception {
public:
    Exception();
    explicit Exception(const std::string& message);
    // The message comes first here, while the function name is the first field.
    Exception(const std::string& message, const std::string& function, const std::string& filename,
              int line);

    const std::string& getFunction() const { return mFunction; }
    const std::string& getMessage() const { return mMessage; }
    const std::string& getFilename() const { return mFilename; }
    int getLine() const { return mLine; }

private:
    std::string mFunction;
    std::string mMessage;
    std::string mFilename;
    int mLine;
};

}  // namespace gui

// Throws a gui::Exception carrying the given operation name, this source file and line.
#define GUI_THROW(function, message) \
    throw ::gui::Exception((message), (function), __FILE__, __LINE__)
