#pragma once

#include <QString>

#include <exception>

namespace vx::dfe {

// The XML declaration the fiscal files and messages are written with.
inline constexpr const char *DeclaracaoUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The first 50 characters declare the encoding UTF-8.
bool DeclaraUtf8(const QString &xml);
// UTF-8 normal form of an XML text: one that declares UTF-8 as it stands,
// any other with the UTF-8 declaration in place of its own.
QString NormalizarXmlUtf8(const QString &xml);
// The Portuguese message of a failure (a vx::Error's text, else what()).
QString MensagemDaExcecao(const std::exception &e);

} // namespace vx::dfe
