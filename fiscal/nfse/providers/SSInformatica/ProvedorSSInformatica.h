#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

#include <QDateTime>

namespace vx::nfse {

class TNFSeW_SSInformatica203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SSInformatica203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// SS Informática, ABRASF 2.03: "nfse:<Operation>Request" with the escaped
// header and message, and in the SOAP header of every call a WS-Security
// username token built for that call: a nonce from the system's
// cryptographic generator, the creation time with the state's offset, the
// Base64 of the issuer's CNPJ as password text and the SHA-1 digest of the
// three as the token's id. Nothing is sent without the user (X119).
class TVIVoNFSeProviderSSInformatica203
    : public TProvedorABRASFv2ComCredencial<TVIVoNFSeProviderSSInformatica203, TNFSeW_SSInformatica203>
{
public:
    TVIVoNFSeProviderSSInformatica203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                      const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The token of one call: its parts, and the block the SOAP header carries.
    struct Token
    {
        QString nonce, criado, senha, id, bloco;
    };
    static Token MontarToken(const QString &usuario, const QString &cnpj, const QString &criado, quint32 numero);
    // A token with a fresh nonce and the clock of now, offset by the state `uf`.
    static Token NovoToken(const QString &usuario, const QString &cnpj, const QString &uf);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool ExigirCredencial(TNFSeWebserviceResponse &r) const override;
};

} // namespace vx::nfse
