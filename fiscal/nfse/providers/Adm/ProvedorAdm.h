#pragma once

#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Adm: the standard ABRASF 2.01 messages (its row) whose request element
// declares the city's namespace; after the validation the issuer's key,
// authorisation and user go into the message at the operation's place,
// escaped. Nothing is sent without them (X119, X124, X125, the first
// missing one); the saved copies have them masked.
class TVIVoNFSeProviderAdm201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderAdm201(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                            const vx::IniFile &definicao);
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    static void Registrar();

    // The message with the credential block at the operation's place; the
    // message unchanged for the operations that take none.
    static QString InserirCredenciais(const QString &mensagem, const QString &operacao, const QString &bloco);

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;

private:
    MembroABRASF m_linhaDaCidade;
};

} // namespace vx::nfse
