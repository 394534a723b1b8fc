#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// A system that takes one note a request, the note as written being the
// whole request, and knows the shop without a client certificate; it
// offers no query of notes by number range.
class TProvedorProprioUnitario : public TProvedorProprioDoRpsComoEscrito
{
public:
    TProvedorProprioUnitario(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                             const QString &padrao);

protected:
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
};

// Such a system whose note is written from one field table and carries no
// id (ISSCambe, ISSLencois): a text longer than its field does not go.
class TProvedorUnitarioDeUmaTabela : public TProvedorProprioUnitario
{
public:
    TProvedorUnitarioDeUmaTabela(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                                 const QString &padrao);

protected:
    // The note's field table as the city's settings give it.
    virtual TabelaDeCampos TabelaDaCidade() const = 0;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
};

} // namespace vx::nfse
