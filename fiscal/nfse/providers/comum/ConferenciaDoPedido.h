#pragma once

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace vx::nfse {

inline bool QuantidadeInteira(const Decimal &q) { return q.rounded(0) == q; }

// A system that takes whole quantities only: the first item (of the first
// `itens` of each note, those the layout writes) whose quantity has a
// fraction is the error ("X140") and the send does not go. Written as a
// whole number the quantity would go as 0, or disagree with the item total.
inline bool QuantidadesInteiras(TNFSeEmiteResponse &r, const TNotasFiscais &notas,
                                int itens = std::numeric_limits<int>::max())
{
    using namespace Qt::StringLiterals;
    for (int k = 0; k < notas.Count(); ++k) {
        const TNFSe &n = notas.Items(k).NFSe();
        for (int i = 0; i < std::min<int>(n.Servico.ItemServico.Count(), itens); ++i)
            if (!QuantidadeInteira(n.Servico.ItemServico.Items(i).Quantidade)) {
                r.Erro(u"X140"_s, u"RPS %1, item %2: a quantidade %3 tem fração, e o sistema da prefeitura só aceita "
                                  u"quantidades inteiras."_s.arg(n.IdentificacaoRps.Numero)
                                      .arg(i + 1)
                                      .arg(n.Servico.ItemServico.Items(i).Quantidade.toString(4)));
                return false;
            }
    }
    return true;
}

// A cancellation that names the note by its number and series and gives a
// reason: the first one missing is the error ("X108", "X112", "X110").
inline void ConferirCancelamentoComSerie(TNFSeCancelaNFSeResponse &r)
{
    using namespace Qt::StringLiterals;
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.SerieNFSe.trimmed().isEmpty())
        r.Erro(u"X112"_s, u"Série da NFSe não informada."_s);
    else if (c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
}

// A cancellation that names the note by its number and its verification
// code and gives a reason: the first one missing is the error ("X108",
// "X117", "X110").
inline void ConferirCancelamentoComVerificacao(TNFSeCancelaNFSeResponse &r)
{
    using namespace Qt::StringLiterals;
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.CodVerificacao.isEmpty())
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
}

// The reading of a reply already loaded: whatever fails inside `ler` is the
// connection error ("X999") of the response, never an exception out of it.
inline void LerSemExcecao(TNFSeWebserviceResponse &r, const std::function<void()> &ler)
{
    using namespace Qt::StringLiterals;
    try {
        ler();
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

} // namespace vx::nfse
