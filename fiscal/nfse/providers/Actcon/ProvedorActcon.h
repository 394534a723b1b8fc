#pragma once

#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Actcon 2.01: the standard ABRASF 2.0x operations (its row) whose request
// element declares the city's namespace, with the city's action prefix; the
// messages in the city's XML namespace of the environment, sent in
// asynchronous batches; the schemas in the environment's own folder; the
// taker as "TomadorServico" and the dates without time.
class TVIVoNFSeProviderActcon201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderActcon201(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    // The data version and the schema file of the version.
    void AjustarVersao(const QString &versaoDados, const QString &schema);

private:
    MembroABRASF m_linhaDaCidade;
};

// Actcon 2.02: the same service; data version 2.02, the taker as "Tomador",
// the issue date with time unless the city's "DataEmissao" says "Date", the
// rate as a fraction unless "NaoDividir100".
class TVIVoNFSeProviderActcon202 : public TVIVoNFSeProviderActcon201
{
public:
    TVIVoNFSeProviderActcon202(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
};

} // namespace vx::nfse
