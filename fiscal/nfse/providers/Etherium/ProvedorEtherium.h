#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_Etherium203;

// Etherium 2.03: the escaped header and message in operation elements of
// the provider's own service namespace (the default namespace of the
// body), the action that namespace followed by the operation; a
// synchronous batch's reply names its response "RecepcionarLoteRpsSincrono".
class TVIVoNFSeProviderEtherium203
    : public TProvedorABRASFv2ComNameSpace<TVIVoNFSeProviderEtherium203, TNFSeW_Etherium203>
{
public:
    TVIVoNFSeProviderEtherium203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The reply as the city's reader expects it: in a synchronous batch's
    // reply, "EnviarLoteRpsResposta" is named "RecepcionarLoteRpsSincrono".
    static QString RenomearResposta(const QString &resposta);
    // The system dates its replies month first ("03/04/2024" is the fourth
    // of March): the reception, issue and cancellation dates are rewritten
    // year first for the readers; a date already year first, or one that
    // is no calendar date, is left as it came.
    static QString DatasDoMesPrimeiro(const QString &resposta);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
};

class TNFSeW_Etherium204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Etherium204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// Etherium 2.04: only the message, escaped in "xml" of "ws:<operation>";
// the "ws" namespace is the city's of the environment in use and the action
// that namespace, "#" and the operation. The batch names its "Prestador".
class TVIVoNFSeProviderEtherium204
    : public TProvedorABRASFv2ComConferencia<TVIVoNFSeProviderEtherium204, TNFSeW_Etherium204>
{
public:
    TVIVoNFSeProviderEtherium204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The city's service namespace of the environment in use; an empty one
    // raises a message naming its key.
    QString NameSpaceDoServico();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool ConferirAntesDePreparar(TNFSeWebserviceResponse &r) override;
};

class TNFSeW_Etherium203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Etherium203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
