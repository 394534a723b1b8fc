#pragma once

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/ProvedorProprio.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"

namespace vx::nfse {

// A city system with a message layout of its own: built on the row the
// component selected, with the city's definition or, where it gives none,
// `padrao`, the system's own. The system's class gives its transport over
// `m_ssl`.
class TProvedorProprioDaLinha : public TVIVoNFSeProviderProprio
{
public:
    TProvedorProprioDaLinha(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                            const QString &padrao)
        : TVIVoNFSeProviderProprio(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                   DefinicaoOuPadrao(definicao, padrao)),
          m_ssl(ssl)
    {
    }

protected:
    // The note's RPS written, normalised to UTF-8 without line breaks, and
    // saved: the form every batch of these systems carries.
    void GerarRpsSemQuebras(TNotaFiscal &nota)
    {
        nota.GerarXML();
        nota.XmlRps = AjustarQuebraDeLinha(vx::dfe::NormalizarXmlUtf8(nota.XmlRps), QString());
        SalvarXmlRps(nota);
    }

    vx::dfe::TDFeSSL &m_ssl;
};

// A system whose batch carries each signed RPS as written, its root kept.
class TProvedorProprioDoRpsComoEscrito : public TProvedorProprioDaLinha
{
public:
    using TProvedorProprioDaLinha::TProvedorProprioDaLinha;

    QString PrepararRpsParaLote(const QString &xml) const override { return xml; }
};

} // namespace vx::nfse
