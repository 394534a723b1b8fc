/*
 * Loads a file's text into Arquivo through LerTextoDoArquivo and reports true whenever that call
 * returns, so a false result never occurs.
 */
#include "fiscal/nfe/xml/XmlReader.h"

#include "fiscal/nfe/xml/TextoDoArquivo.h"

#include "fiscal/nfe/Errors.h"


namespace vx::nfe {

using namespace Qt::StringLiterals;

TVIVoXmlReader::TVIVoXmlReader() : m_document(std::make_unique<TVIVoXmlDocument>()) {}
TVIVoXmlReader::~TVIVoXmlReader() = default;

bool TVIVoXmlReader::CarregarArquivo(const QString &caminhoArquivo)
{
    Arquivo = LerTextoDoArquivo(caminhoArquivo);
    return true;
}

} // namespace vx::nfe
