#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Sistemas4R (4R), ABRASF 2.00 in four operations of its own: the escaped
// message in "Entrada" inside "<Operation>.Execute" under the operation's
// namespace token, the homologation services named with a leading "h" and
// their actions with "AH"; the answer comes escaped inside "Resposta".
class TVIVoNFSeProvider4R200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProvider4R200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The element, namespace token and action of an operation in an environment.
    struct Operacao4R
    {
        QString elemento, nameSpace, acao, resposta;
    };
    static Operacao4R OperacaoDoAmbiente(const QString &operacao, bool producao);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Sistemas4R200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Sistemas4R200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
