#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_ModernizacaoPublica202;

// ModernizacaoPublica: ABRASF 2.02 over SOAP 1.1 with an empty action, the
// escaped header and message in "Nfsecabecmsg" and "Nfsedadosmsg" of
// "def:<operation>", its own "Erro" lists and the reason required to
// cancel. The "Rps" carries its own id.
class TVIVoNFSeProviderModernizacaoPublica202
    : public TProvedorABRASFv2ComNameSpace<TVIVoNFSeProviderModernizacaoPublica202, TNFSeW_ModernizacaoPublica202>
{
public:
    TVIVoNFSeProviderModernizacaoPublica202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The system's "Erro" items (ErroID, ErroMensagem, ErroSolucao) as the
    // ABRASF message list the readers take.
    static QString ListaDeErrosComoMensagens(const QString &retorno);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

class TNFSeW_ModernizacaoPublica202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_ModernizacaoPublica202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
