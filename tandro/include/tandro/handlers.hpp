// Exception handlers: how a launched function is called and what a throw turns into.
#pragma once

#include <boost/function.hpp>

namespace tandro {

// The default handler: calls the function and lets every exception pass to the worker, which
// reports it to the completion routine as error code 0xFFFFFFFF.
template <class R>
struct no_throw_exception {
    R operator()(boost::function0<R> function, unsigned int& /*error_code*/) const {
        return function();
    }
};

template <>
struct no_throw_exception<void> {
    void operator()(boost::function0<void> function, unsigned int& /*error_code*/) const {
        function();
    }
};

// The error code a completion routine sees when an exception escaped the handler.
inline constexpr unsigned int exception_error_code = 0xFFFFFFFFu;

} // namespace tandro
