#pragma once

// The program's own classes that headers name only by pointer or reference,
// declared once so that a header includes none of their definitions.

namespace vx {
class Clock;
class ControleDeTentativas;
class Dialect;
class Session;
class TDM;
class Transaction;
} // namespace vx

namespace vx::report {
class Report;
} // namespace vx::report

namespace vx::shell {
class DireitosDoUsuario;
class IContextoDoMenu;
class RegistroDeTelas;
} // namespace vx::shell
