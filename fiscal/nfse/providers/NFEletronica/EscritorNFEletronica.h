#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"

namespace vx::nfse {

// What the NFEletronica groups need from the writer: the rate's form and
// division, the item code's format and the line-break markers.
struct TContextoNFEletronica
{
    bool DivAliq100 = true;
    vx::dfe::TVIVoTipoCampo FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe4;
    TFormatoItemListaServico FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    QString QuebraOpcoes, QuebraProvedor;
};

// The system's own groups of its RPS, one table each that the writer writes
// from and the reader reads back through: "Servico" with its "Valores"
// (below "InfRps"), and the taker's "IdentificacaoTomador", "Endereco" and
// "CondicaoPagamento" (below "Tomador").
TabelaDeCampos ServicoNFEletronica(const TContextoNFEletronica &contexto);
const TabelaDeCampos &IdentificacaoTomadorNFEletronica();
const TabelaDeCampos &EnderecoTomadorNFEletronica();
const TabelaDeCampos &CondicaoPagamentoNFEletronica();

// The NFEletronica RPS: the ABRASF 1.0 one with the system's service and
// values, its taker identification (the number always under "Cnpj") and
// address (no complement) and the payment condition as the taker's last
// group; the date of issue without time and the RPS Id the number and
// series alone.
class TNFSeW_NFEletronica : public TNFSeW_ABRASFv1
{
public:
    TNFSeW_NFEletronica(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;
    void DefinirIDRps() override;

protected:
    void Configuracao() override;

private:
    // The layout's group `nome` below `pai` gives way to the table's, in its
    // place; before `antesDe` when the layout wrote none.
    void substituir(vx::dfe::TVIVoXmlNode &pai, const QString &nome, const TabelaDeCampos &tabela,
                    vx::dfe::TVIVoXmlNode *antesDe);
};

} // namespace vx::nfse
