#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"

#include <QIODevice>
#include <QVariant>
#include <memory>

namespace vx::dfe {

// Base of the readers that turn XML back into a document model.
class TVIVoXmlReader
{
public:
    TVIVoXmlReader();
    virtual ~TVIVoXmlReader();

    TVIVoXmlDocument &Document() { return *m_document; }
    QString Arquivo;

    // The file's lines, each followed by CR LF; the byte-order mark chooses
    // the encoding, UTF-8 otherwise.
    bool CarregarArquivo(const QString &caminhoArquivo);
    // The stream from its current position to its end, decoded as a file's
    // bytes are (DecodificarXml: the declared encoding, UTF-8 when none);
    // the text is taken as it comes, line breaks unchanged.
    bool CarregarArquivo(QIODevice &stream);
    virtual bool LerXml() = 0;

    static QVariant ObterConteudo(const TVIVoXmlNode *node, TVIVoTipoCampo tipo)
    {
        return ObterConteudoDaTag(node, tipo);
    }
    static QString ObterCNPJCPF(const TVIVoXmlNode *node) { return ObterCNPJCPFDoNo(node); }

private:
    std::unique_ptr<TVIVoXmlDocument> m_document;
};

} // namespace vx::dfe
