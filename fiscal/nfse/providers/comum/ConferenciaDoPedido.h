#pragma once

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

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

// A layout that holds at most `maximo` entries of a list of the note (`oQue`,
// counted by `quantos`): a note with more is the error ("X141") and the send
// does not go; an entry left out would make the city's note another than
// the shop's.
inline bool ListaQueOLeiauteLeva(TNFSeEmiteResponse &r, const TNotasFiscais &notas, int maximo, const QString &oQue,
                                 const std::function<int(const TNFSe &)> &quantos)
{
    using namespace Qt::StringLiterals;
    for (int k = 0; k < notas.Count(); ++k) {
        const TNFSe &n = notas.Items(k).NFSe();
        if (quantos(n) > maximo) {
            r.Erro(u"X141"_s, u"RPS %1 tem %2 %3; o leiaute do sistema da prefeitura leva no máximo %4. "
                              u"Divida-os em mais de uma nota."_s.arg(n.IdentificacaoRps.Numero)
                                  .arg(quantos(n))
                                  .arg(oQue)
                                  .arg(maximo));
            return false;
        }
    }
    return true;
}

// The service items of each note: at most `maximo` (see above).
inline bool ItensQueOLeiauteLeva(TNFSeEmiteResponse &r, const TNotasFiscais &notas, int maximo)
{
    return ListaQueOLeiauteLeva(r, notas, maximo, QStringLiteral("itens de serviço"),
                                [](const TNFSe &n) { return n.Servico.ItemServico.Count(); });
}

// A layout whose text fields take at most what its table says: a note with
// a longer text is the error ("X142") naming the field and its limit, and
// the send does not go; cut, the city's note would say something else.
inline bool TextosQueOLeiauteLeva(TNFSeWebserviceResponse &r, const TNotasFiscais &notas, const TabelaDeCampos &tabela)
{
    using namespace Qt::StringLiterals;
    for (int k = 0; k < notas.Count(); ++k) {
        const TNFSe &n = notas.Items(k).NFSe();
        if (const auto t = PrimeiroTextoMaisLongo(tabela, n)) {
            const QString campo = t->descricao.isEmpty() ? t->elemento : t->descricao + u" ("_s + t->elemento + u')';
            r.Erro(u"X142"_s, u"RPS %1: %2 tem %3 caracteres; o leiaute do sistema da prefeitura aceita no máximo %4. "
                              u"Encurte o texto e envie de novo."_s.arg(n.IdentificacaoRps.Numero, campo)
                                  .arg(t->tamanho)
                                  .arg(t->maximo));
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

// A query by a range of note numbers names both ends: false, with "X105"
// without the first or "X106" without the last, when it does not.
inline bool FaixaInformada(TNFSeConsultaNFSeResponse &r)
{
    using namespace Qt::StringLiterals;
    if (r.InfConsultaNFSe.NumeroIniNFSe.isEmpty())
        r.Erro(u"X105"_s, u"Número Inicial da NFSe não informado."_s);
    else if (r.InfConsultaNFSe.NumeroFinNFSe.isEmpty())
        r.Erro(u"X106"_s, u"Número Final da NFSe não informado."_s);
    return r.Erros.isEmpty();
}

// A query by RPS names its number and its series: false, with "X102"
// without the number or "X103" without the series, when it does not.
inline bool RpsInformado(TNFSeConsultaNFSeporRpsResponse &r)
{
    using namespace Qt::StringLiterals;
    if (r.NumeroRps.isEmpty())
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (r.SerieRps.isEmpty())
        r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
    return r.Erros.isEmpty();
}

} // namespace vx::nfse
