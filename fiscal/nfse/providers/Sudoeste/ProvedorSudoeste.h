#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Sudoeste, ABRASF 2.02: "def:<Operation>" with the escaped header and
// message in Nfsecabecmsg/Nfsedadosmsg, an empty action, the answer inside
// "<Operation>Return" between "@@RETORNO" markers; its errors come as "Erro"
// elements (ErroID, ErroMensagem, ErroSolucao) besides the ABRASF form.
class TVIVoNFSeProviderSudoeste202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSudoeste202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    static const QString &NameSpaceDoServico();

    // The "Erro" entries of a reply (or the list node read as one), added
    // to the response's errors; an entry with no text is skipped.
    static void LerErros(const QString &retorno, TNFSeWebserviceResponse &r);
    // The same, on a parsed reply whose list element is `nomeDaLista`.
    static void LerErros(const vx::dfe::TVIVoXmlNode *raiz, const QString &nomeDaLista, TNFSeWebserviceResponse &r);
    // The answer out of the operation's return element, markers taken off.
    static QString LerResposta(const QString &corpo, const QString &operacao);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Sudoeste202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Sudoeste202(TVIVoNFSeXProvider &provedor, TNFSe &nfse, bool dividir100);

protected:
    void Configuracao() override;

private:
    bool m_dividir100;
};

} // namespace vx::nfse
