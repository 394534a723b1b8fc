#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SigCorp, ABRASF 2.04: the city's namespace of the environment bound to
// "ws", the action its SoapAction (or that namespace) + "#" + the
// operation. By the city's "SubVersao": 1 sends "ws:<operation>Request"
// with the escaped header and message (reply under outputXML), anything
// else "ws:<operation>" with the message in CDATA inside "xml" and no
// header (reply under "<operation>Result").
class TVIVoNFSeProviderSigCorp204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSigCorp204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The whole number of the city's "SubVersao"; 0 when absent or not a number.
    static int SubVersao(const QString &valor);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The city's namespace of the environment ("X146" without it), before
    // anything is written or stored.
    bool ChecarLogin(TNFSeWebserviceResponse &r) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

// SigCorp, ABRASF 2.03: each operation "tem:<name>" of the system's service
// namespace with "tem:nfseCabecMsg" and "tem:nfseDadosMsg" escaped, the
// action that namespace + the name, the reply under "<name>Result"; dates
// of its replies in the order the city's "FormatoData" names.
class TVIVoNFSeProviderSigCorp203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSigCorp203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The placeholder namespace of the system's web services ("/" path).
    static const QString &NameSpaceDoServico();

    // The date of a reply's text by the city's "FormatoData": `chave` is
    // "Canc", "NFSe" or "Rps"; "<chave>DDMMAAAA" reads day first,
    // "<chave>MMDDAAAA" month first (this one wins when both are given),
    // else year first. Invalid when the text is no such date.
    static QDateTime DataDaResposta(const QString &texto, const QString &formatoData, const QString &chave);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The confirmation under RetCancelamento/NfseCancelamento/Cancelamento
    // ("X209", "X210", "X204" where a level is missing), its date and the
    // request it confirms.
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SigCorp203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SigCorp203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

class TNFSeW_SigCorp204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SigCorp204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
