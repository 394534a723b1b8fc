/*
 * Puts the decoded text of a path or a stream into Arquivo, replacing what it held; nothing is
 * parsed until a subclass's LerXml runs, and both loaders return true.
 */
#include "fiscal/dfe/xml/XmlReader.h"

#include "fiscal/dfe/xml/TextoDoArquivo.h"

#include "fiscal/dfe/Errors.h"


namespace vx::dfe {

using namespace Qt::StringLiterals;

TVIVoXmlReader::TVIVoXmlReader() : m_document(std::make_unique<TVIVoXmlDocument>()) {}
TVIVoXmlReader::~TVIVoXmlReader() = default;

bool TVIVoXmlReader::CarregarArquivo(const QString &caminhoArquivo)
{
    Arquivo = LerTextoDoArquivo(caminhoArquivo);
    return true;
}

bool TVIVoXmlReader::CarregarArquivo(QIODevice &stream)
{
    Arquivo = DecodificarXml(stream.readAll());
    return true;
}

} // namespace vx::dfe
