#pragma once

#include <QByteArray>
#include <QString>

namespace vx::dfe {

// The bytes of an XML text are UTF-16 or UTF-32 (by byte-order mark, or by
// the zero bytes of "<" in a wider encoding). Every entry point of the XML
// layer refuses such text the same way: the fiscal layouts are UTF-8.
bool XmlEmCodificacaoLarga(const QByteArray &bytes);

// The encoding an XML text declares at its very start, lower-cased; empty
// when it has no declaration or the declaration names none.
QByteArray CodificacaoDeclarada(const QByteArray &bytes);

// The characters of XML bytes, read as the parser reads them: without the
// UTF-8 byte-order mark, in the encoding the declaration names, UTF-8 when
// it names none. Bytes that are not valid in that encoding are refused, never
// guessed at (no silent Windows-1252): EVIVoXmlException names the rule.
QString DecodificarXml(const QByteArray &bytes);

// A text file as the readers keep it: decoded as DecodificarXml does, every
// line ended by CR LF whatever the file used. Raises EVIVoException when the
// file cannot be opened or is not in its encoding.
QString LerTextoDoArquivo(const QString &caminhoArquivo);

} // namespace vx::dfe
