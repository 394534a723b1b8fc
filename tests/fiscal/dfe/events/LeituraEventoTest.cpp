#include "EventosDeTeste.h"

#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/dfe/events/RetEventoNFe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cmath>

using namespace vx::dfe;
using namespace vx::dfe::test;
using namespace Qt::StringLiterals;
using T = TVIVoTipoEvento;

namespace {

// The fields of two events that differ, by name. The writer writes the
// batch's version and the fixed description, not the event's own; the state
// of a failed delivery only chooses the offset of its dates.
class Comparacao
{
public:
    // Names of the differing fields in the order they were compared; empty means the events match.
    // A name can appear more than once, since list items and sub-fields report under the name of
    // their list.
    QStringList diferentes;

    // Exact comparison with the type's own operator==. For QDateTime that means the same instant,
    // so 09:00 at -03:00 equals 12:00 UTC and a changed offset alone is not reported.
    template <class V> void campo(const char *nome, const V &a, const V &b)
    {
        if (!(a == b))
            diferentes << QString::fromLatin1(nome);
    }
    // For decimals that passed through text: an absolute tolerance of 1e-9, so 0.1 against
    // 0.1000000001 passes and 0.1 against 0.10001 is reported.
    void numero(const char *nome, double a, double b)
    {
        if (std::fabs(a - b) > 1e-9)
            diferentes << QString::fromLatin1(nome);
    }
    // Compares two collections position by position, handing each pair to `itens`, which does its
    // own reporting. Order therefore matters: the same items swapped count as different.
    template <class L, class F> void lista(const char *nome, const L &a, const L &b, F itens)
    {
        // Unequal counts are reported once and end the comparison; going on would ask `b` for an
        // index it may not have, for instance a third item when it holds two.
        if (a.Count() != b.Count()) {
            diferentes << QString::fromLatin1(nome);
            return;
        }
        for (int i = 0; i < a.Count(); ++i)
            itens(a.Items(i), b.Items(i));
    }
    // One comparison for the stock-control collections, whose items share nItem, vIBS and vCBS but
    // carry a gControleEstoque of a different type with differently named quantity and unit
    // fields.
    template <class L> void estoques(const char *nome, const L &a, const L &b)
    {
        // The lambda has to stay generic: the branches below are dropped at compile time just
        // because the type of `x` depends on a template parameter. With a concrete item type each
        // branch would have to compile, and fields such as qtde do not exist in the other control
        // types.
        lista(nome, a, b, [&](const auto &x, const auto &y) {
            campo(nome, x.nItem, y.nItem);
            numero(nome, x.vIBS, y.vIBS);
            numero(nome, x.vCBS, y.vCBS);
            using E = std::decay_t<decltype(x.gControleEstoque)>;
            // Each branch names the quantity and unit of one control type. A new control type
            // without a branch falls to the last one and fails to compile unless it has
            // qNaoFornecida and uNaoFornecida.
            if constexpr (std::is_same_v<E, TgControleEstoqueZFM>) {
                numero(nome, x.gControleEstoque.qtde, y.gControleEstoque.qtde);
                campo(nome, x.gControleEstoque.unidade, y.gControleEstoque.unidade);
            } else if constexpr (std::is_same_v<E, TgControleEstoque>) {
                numero(nome, x.gControleEstoque.qConsumo, y.gControleEstoque.qConsumo);
                campo(nome, x.gControleEstoque.uConsumo, y.gControleEstoque.uConsumo);
            } else if constexpr (std::is_same_v<E, TgControleEstoquePerecimentoForn>) {
                numero(nome, x.gControleEstoque.qPerecimento, y.gControleEstoque.qPerecimento);
                campo(nome, x.gControleEstoque.uPerecimento, y.gControleEstoque.uPerecimento);
                // This control carries its own vIBS and vCBS besides those of the item compared
                // above, so both pairs are checked.
                numero(nome, x.gControleEstoque.vIBS, y.gControleEstoque.vIBS);
                numero(nome, x.gControleEstoque.vCBS, y.gControleEstoque.vCBS);
            } else if constexpr (std::is_same_v<E, TgControleEstoquePerecimento>) {
                numero(nome, x.gControleEstoque.qPerecimento, y.gControleEstoque.qPerecimento);
                campo(nome, x.gControleEstoque.uPerecimento, y.gControleEstoque.uPerecimento);
            } else if constexpr (std::is_same_v<E, TgControleEstoqueImobilizacao>) {
                numero(nome, x.gControleEstoque.qImobilizado, y.gControleEstoque.qImobilizado);
                campo(nome, x.gControleEstoque.uImobilizado, y.gControleEstoque.uImobilizado);
            } else if constexpr (std::is_same_v<E, TgControleEstoqueComb>) {
                numero(nome, x.gControleEstoque.qComb, y.gControleEstoque.qComb);
                campo(nome, x.gControleEstoque.uComb, y.gControleEstoque.uComb);
            } else {
                numero(nome, x.gControleEstoque.qNaoFornecida, y.gControleEstoque.qNaoFornecida);
                campo(nome, x.gControleEstoque.uNaoFornecida, y.gControleEstoque.uNaoFornecida);
            }
        });
    }

    // The two sides are not interchangeable: `a` is the event that was filled in, `b` the one read
    // back. The description is taken from the method on `a` and from the stored field on `b`.
    void eventos(const TInfEvento &a, const TInfEvento &b)
    {
        campo("id", a.id, b.id);
        campo("tpAmb", a.tpAmb, b.tpAmb);
        campo("CNPJ", a.CNPJ, b.CNPJ);
        campo("cOrgao", a.cOrgao(), b.cOrgao());
        campo("chNFe", a.chNFe, b.chNFe);
        campo("dhEvento", a.dhEvento, b.dhEvento);
        campo("tpEvento", a.tpEvento, b.tpEvento);
        campo("nSeqEvento", a.nSeqEvento, b.nSeqEvento);
        const TDetEvento &x = a.detEvento, &y = b.detEvento;
        campo("descEvento", a.DescEvento(), y.descEvento);
        campo("xCorrecao", x.xCorrecao, y.xCorrecao);
        // Read through the setter: only a correction letter writes its own.
        if (a.tpEvento == T::teCCe)
            campo("xCondUso", x.xCondUso(), y.xCondUso());
        campo("nProt", x.nProt, y.nProt);
        campo("xJust", x.xJust, y.xJust);
        campo("cOrgaoAutor", x.cOrgaoAutor, y.cOrgaoAutor);
        campo("tpAutor", x.tpAutor, y.tpAutor);
        campo("verAplic", x.verAplic, y.verAplic);
        campo("chNFeRef", x.chNFeRef, y.chNFeRef);
        campo("dhEmi", x.dhEmi, y.dhEmi);
        campo("tpNF", x.tpNF, y.tpNF);
        campo("IE", x.IE, y.IE);
        campo("dest.UF", x.dest.UF, y.dest.UF);
        campo("dest.CNPJCPF", x.dest.CNPJCPF, y.dest.CNPJCPF);
        campo("dest.idEstrangeiro", x.dest.idEstrangeiro, y.dest.idEstrangeiro);
        campo("dest.IE", x.dest.IE, y.dest.IE);
        campo("vNF", x.vNF, y.vNF);
        campo("vICMS", x.vICMS, y.vICMS);
        campo("vST", x.vST, y.vST);
        // Number and quantity both report as "itemPedido", so a failure tells the list but not
        // which of the two differed.
        lista("itemPedido", x.itemPedido, y.itemPedido, [&](const auto &i, const auto &j) {
            campo("itemPedido", i.numItem, j.numItem);
            campo("itemPedido", i.qtdeItem, j.qtdeItem);
        });
        campo("idPedidoCancelado", x.idPedidoCancelado, y.idPedidoCancelado);
        campo("dhEntrega", x.dhEntrega, y.dhEntrega);
        campo("nDoc", x.nDoc, y.nDoc);
        campo("xNome", x.xNome, y.xNome);
        // Coordinates are floating point values rebuilt from text, hence the tolerance instead of
        // equality.
        numero("latGPS", x.latGPS, y.latGPS);
        numero("longGPS", x.longGPS, y.longGPS);
        campo("hashComprovante", x.hashComprovante, y.hashComprovante);
        campo("dhHashComprovante", x.dhHashComprovante, y.dhHashComprovante);
        campo("nProtEvento", x.nProtEvento, y.nProtEvento);
        lista("autXML", x.autXML, y.autXML, [&](const auto &i, const auto &j) { campo("autXML", i.CNPJCPF, j.CNPJCPF); });
        campo("tpAutorizacao", x.tpAutorizacao, y.tpAutorizacao);
        campo("dhTentativaEntrega", x.dhTentativaEntrega, y.dhTentativaEntrega);
        campo("nTentativa", x.nTentativa, y.nTentativa);
        campo("tpMotivo", x.tpMotivo, y.tpMotivo);
        campo("xJustMotivo", x.xJustMotivo, y.xJustMotivo);
        campo("hashTentativaEntrega", x.hashTentativaEntrega, y.hashTentativaEntrega);
        campo("dhHashTentativaEntrega", x.dhHashTentativaEntrega, y.dhHashTentativaEntrega);
        lista("detPag", x.detPag, y.detPag, [&](const auto &i, const auto &j) {
            campo("detPag.indPag", i.indPag, j.indPag);
            campo("detPag.tPag", i.tPag, j.tPag);
            campo("detPag.xPag", i.xPag, j.xPag);
            campo("detPag.vPag", i.vPag, j.vPag);
            // Compared by day: a time of day set in the original does not count as a difference.
            campo("detPag.dPag", i.dPag.date(), j.dPag.date());
            campo("detPag.CNPJPag", i.CNPJPag, j.CNPJPag);
            campo("detPag.UFPag", i.UFPag, j.UFPag);
            campo("detPag.CNPJIF", i.CNPJIF, j.CNPJIF);
            campo("detPag.tBand", i.tBand, j.tBand);
            campo("detPag.cAut", i.cAut, j.cAut);
            campo("detPag.CNPJReceb", i.CNPJReceb, j.CNPJReceb);
            campo("detPag.UFReceb", i.UFReceb, j.UFReceb);
        });
        campo("tpEventoAut", x.tpEventoAut, y.tpEventoAut);
        lista("gCredPres", x.gCredPres, y.gCredPres, [&](const auto &i, const auto &j) {
            campo("gCredPres.nItem", i.nItem, j.nItem);
            numero("gCredPres.vBC", i.vBC, j.vBC);
            // Runs the same checks for the IBS and the CBS half of the item. Pointers are paired
            // to avoid copying the groups; both halves report under the same names, so a failure
            // does not say which tax differed.
            for (const auto &[p, q] : {std::pair{&i.gIBS, &j.gIBS}, std::pair{&i.gCBS, &j.gCBS}}) {
                campo("gCredPres.cCredPres", p->cCredPres, q->cCredPres);
                // Rate and amount matter just when the original has a credit code. With cpNenhum
                // they are ignored, whatever the two sides hold.
                if (p->cCredPres != TcCredPres::cpNenhum) {
                    numero("gCredPres.pCredPres", p->pCredPres, q->pCredPres);
                    numero("gCredPres.vCredPres", p->vCredPres, q->vCredPres);
                }
            }
        });
        estoques("gConsumo", x.gConsumo, y.gConsumo);
        // A second pass over the same collection, because estoques() compares what the stock
        // collections have in common and the referenced document is read here from gConsumo alone.
        // If the counts differ, both names are reported.
        lista("gConsumo.DFeReferenciado", x.gConsumo, y.gConsumo, [&](const auto &i, const auto &j) {
            campo("gConsumo.DFeReferenciado", i.DFeReferenciado.chaveAcesso, j.DFeReferenciado.chaveAcesso);
            campo("gConsumo.DFeReferenciado", i.DFeReferenciado.nItem, j.DFeReferenciado.nItem);
        });
        estoques("gConsumoZFM", x.gConsumoZFM, y.gConsumoZFM);
        estoques("gPerecimento", x.gPerecimento, y.gPerecimento);
        estoques("gPerecimentoForn", x.gPerecimentoForn, y.gPerecimentoForn);
        estoques("gItemNaoFornecido", x.gItemNaoFornecido, y.gItemNaoFornecido);
        estoques("gImobilizacao", x.gImobilizacao, y.gImobilizacao);
        estoques("gConsumoComb", x.gConsumoComb, y.gConsumoComb);
        lista("gCredito", x.gCredito, y.gCredito, [&](const auto &i, const auto &j) {
            campo("gCredito.nItem", i.nItem, j.nItem);
            numero("gCredito.vCredIBS", i.vCredIBS, j.vCredIBS);
            numero("gCredito.vCredCBS", i.vCredCBS, j.vCredCBS);
        });
        campo("indAceitacao", x.indAceitacao, y.indAceitacao);
        // By day, as with the payment date above.
        campo("dPrevEntrega", x.dPrevEntrega.date(), y.dPrevEntrega.date());
    }
};

// Fixture of the round trip, run once per type and model. São Paulo's offset is set before the
// events are filled and written, so that dates in the text carry -03:00.
class IdaEVolta : public ::testing::TestWithParam<CasoDeTipo>
{
protected:
    void SetUp() override { usarFusoDeSaoPaulo(); }
};

// Written, signed, read back from the signed evento alone and from the
// whole request, compared field by field, and written again byte for byte.
TEST_P(IdaEVolta, LidoDeVoltaCampoACampoEReescritoIgual)
{
    const CasoDeTipo c = GetParam();
    TEventoNFe original;
    original.idLote = 3;
    // New() appends the item to the batch and the event is filled where it stands; GerarXml()
    // below writes from it, so filling must come first.
    preencher(original.Evento.New().InfEvento, c.tipo, c.modelo);
    original.GerarXml();
    // Taken before signing, because assinar() works on the batch's written document in place. The
    // last check compares this text with a rewritten batch that is never signed; read after
    // signing, it would contain a signature and could not match.
    const QString texto = original.XmlEnvio();
    const QString assinada = assinar(original);

    TEventoNFe lido;
    // value(0) gives an empty array instead of an out-of-range access if no evento was cut out, so
    // the failure shows up here as an assertion.
    ASSERT_TRUE(lido.LerXMLFromString(QString::fromUtf8(eventosSozinhos(assinada).value(0))));
    // Reading into the same object adds to it: item 0 comes from the evento alone, item 1 from the
    // whole request. The count of 2 confirms that the second read did not replace the first.
    ASSERT_TRUE(lido.LerXMLFromString(assinada));
    ASSERT_EQ(lido.Evento.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // A fresh Comparacao per reading, since its list accumulates and a difference in the first
        // would otherwise be reported again for the second.
        Comparacao cmp;
        cmp.eventos(original.Evento.Items(0).InfEvento, lido.Evento.Items(i).InfEvento);
        EXPECT_EQ(cmp.diferentes, QStringList()) << "leitura " << i;
    }
    // The signature that is the root's own child is kept: the evento alone's.
    EXPECT_FALSE(lido.Evento.Items(0).signature.DigestValue.isEmpty());
    EXPECT_TRUE(lido.Evento.Items(0).signature.URI.startsWith(u"#ID"_s));
    EXPECT_TRUE(lido.Evento.Items(1).signature.URI.isEmpty());

    TEventoNFe reescrito;
    // The batch number belongs to the batch, not to the InfEvento copied below, so it is set again
    // to the 3 used above; the written text would differ otherwise.
    reescrito.idLote = 3;
    TInfEvento &e = reescrito.Evento.New().InfEvento;
    e = lido.Evento.Items(0).InfEvento;
    // UF of the detail is not among the fields Comparacao checks. It is carried over from the
    // original, so the rewritten text does not depend on the reader supplying it.
    e.detEvento.UF = original.Evento.Items(0).InfEvento.detEvento.UF;
    reescrito.GerarXml();
    EXPECT_EQ(reescrito.XmlEnvio(), texto);
}

// GoogleTest requires unique parameter names made of letters, digits and underscores. The model in
// the name is what separates the EPEC of model 55 from that of model 65, which share one type.
INSTANTIATE_TEST_SUITE_P(Tipos, IdaEVolta, ::testing::ValuesIn(todosOsTipos()),
                         [](const ::testing::TestParamInfo<CasoDeTipo> &i) { return nomeDoCaso(i.param); });

const QString kNs = u"http://www.portalfiscal.inf.br/nfe"_s;

// Wraps answers in a processed batch: batch number 15, status 128. Both values go through a single
// arg() call, which replaces the markers together, so a percent sign followed by a digit inside
// `infEventos` would stay as it is.
QString retorno(const QString &infEventos)
{
    return u"<retEnvEvento xmlns=\"%1\" versao=\"1.00\"><idLote>15</idLote><tpAmb>2</tpAmb><verAplic>SP_EVENTOS"
           u"</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>%2"
           u"</retEnvEvento>"_s.arg(kNs, infEventos);
}

// One answer for a key. Protocol, time and event type (110110, the correction letter) are the same
// in each, so tests tell answers apart by key, status and `extra`, which is inserted before
// dhRegEvento. It declares no namespace and takes the one of the element around it.
QString resposta(const QString &chave, int cStat, const QString &extra = {})
{
    // Two steps: arg(cStat) fills the lowest marker, turning %1 into 135 for instance; the second
    // call then fills %2 with the key and %3 with the extra elements at once.
    return u"<retEvento versao=\"1.00\"><infEvento Id=\"ID135250000000001\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
           u"<cOrgao>35</cOrgao><cStat>%1</cStat><xMotivo>Evento registrado</xMotivo><chNFe>%2</chNFe>"
           u"<tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>1</nSeqEvento>%3"
           u"<dhRegEvento>2025-03-11T09:31:00-03:00</dhRegEvento><nProt>135250000000001</nProt></infEvento>"
           u"</retEvento>"_s.arg(cStat)
        .arg(chave, extra);
}

TEST(LeituraDaResposta, TextoVazioNaoLeNada)
{
    TRetEventoNFe r;
    // A value other than the initial 0, so that a read which cleared the object before giving up
    // would be noticed.
    r.cStat = 7;
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(r.cStat, 7);
}

TEST(LeituraDaResposta, TresRespostasNaOrdemCadaUmaComSeuXml)
{
    TRetEventoNFe r;
    // The three answers differ on purpose: the first is plain, the second is a rejection (573)
    // addressed to a CPF, the third has an empty CNPJDest and two pending keys. What one holds
    // must not show up in another.
    r.XmlRetorno = retorno(resposta(chave(55, 1), 135) + resposta(chave(55, 2), 573, u"<CPFDest>12345678909</CPFDest>"_s) +
                           resposta(chave(55, 3), 135,
                                    u"<CNPJDest></CNPJDest><chNFePend>%1</chNFePend><chNFePend>%2</chNFePend>"_s.arg(
                                        chave(55, 8), chave(55, 9))));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.idLote, 15);
    EXPECT_EQ(r.cStat, 128);
    EXPECT_EQ(r.tpAmb, TVIVoTipoAmbiente::taHomologacao);
    ASSERT_EQ(r.retEvento.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TRetInfEvento &a = r.retEvento.Items(i).RetInfEvento;
        EXPECT_EQ(a.chNFe, chave(55, i + 1));
        EXPECT_TRUE(a.XML.startsWith(u"<infEvento"_s)) << a.XML.toStdString();
        EXPECT_TRUE(a.XML.contains(chave(55, i + 1)));
        // Looks for a neighbour's key: key 2 for the first answer, key 1 for the second and third.
        // Together with the line above it shows that each XML was cut to its own infEvento.
        EXPECT_FALSE(a.XML.contains(chave(55, i == 0 ? 2 : 1)));
        EXPECT_EQ(a.tpEvento, T::teCCe);
        EXPECT_EQ(a.dhRegEvento, QDateTime(QDate(2025, 3, 11), QTime(9, 31), Qt::OffsetFromUTC, -3 * 3600));
    }
    EXPECT_EQ(r.retEvento.Items(1).RetInfEvento.cStat, 573);
    // The CPF arrives in CNPJDest: one field takes either element.
    EXPECT_EQ(r.retEvento.Items(1).RetInfEvento.CNPJDest, u"12345678909"_s);
    EXPECT_TRUE(r.retEvento.Items(0).RetInfEvento.chNFePend.isEmpty());
    const TRetchNFePendCollection &pend = r.retEvento.Items(2).RetInfEvento.chNFePend;
    ASSERT_EQ(pend.Count(), 2);
    EXPECT_EQ(pend.Items(0).ChavePend, chave(55, 8));
    EXPECT_EQ(pend.Items(1).ChavePend, chave(55, 9));
}

// An evento of version 1.00 around a given detail, always for key 1 of model 55. Its Id is "ID",
// the six-digit type, the 44-digit key and the sequence in two digits, 54 characters in all: a
// correction letter gives ID110110, the key, then 01. All seven values go in through one arg()
// call, so text inserted for one marker is not searched for others.
QString eventoTexto(T tipo, const QString &detalhe, const QString &signature = {})
{
    return u"<evento versao=\"1.00\" xmlns=\"%1\"><infEvento Id=\"ID%2%3%4\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
           u"<CNPJ>%5</CNPJ><chNFe>%3</chNFe><dhEvento>2025-03-11T09:30:15-03:00</dhEvento><tpEvento>%2</tpEvento>"
           u"<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">%6</detEvento>"
           u"</infEvento>%7</evento>"_s.arg(kNs, TpEventoToStr(tipo), chave(55, 1), u"01"_s, kCnpjEmitente, detalhe,
                                            signature);
}

// One document to read and what must come of it. `nome` also becomes the test's name, so it has to
// be unique and without spaces or punctuation.
struct Leitura
{
    const char *nome;
    QString xml;
    bool resultado;
    // Runs whether or not the read succeeded: failing cases check what was left in the object,
    // such as the event type that aceiteSemIndicadorFalha has already read when it returns false.
    std::function<void(const TRetEventoNFe &)> conferir;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failures instead of the bytes of the struct.
void PrintTo(const Leitura &l, std::ostream *os) { *os << l.nome; }

std::vector<Leitura> leituras()
{
    // Items numbered 3, 7 and without a number. Had the reader counted positions throughout, the
    // first two would be 1 and 2; the third gets 3 from its position, the same number as the
    // first, and is still kept as a separate item.
    const QString gConsumo = u"<descEvento>Destinação de item para consumo pessoal</descEvento><cOrgaoAutor>35"
                             u"</cOrgaoAutor><tpAutor>2</tpAutor><verAplic>1</verAplic>"
                             u"<gConsumo nItem=\"3\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS></gConsumo>"
                             u"<gConsumo nItem=\"7\"><vIBS>3.00</vIBS><vCBS>4.00</vCBS></gConsumo>"
                             u"<gConsumo><vIBS>5.00</vIBS><vCBS>6.00</vCBS></gConsumo>"_s;
    const QString cancelamento = u"<descEvento>Cancelamento</descEvento><nProt>135250000012345</nProt>"
                                 u"<xJust>Venda desfeita a pedido do cliente</xJust>"_s;
    // Short made-up values: the URI matches no Id in these documents and the digest is of nothing,
    // yet the cases using it expect the read to succeed. Reading copies the signature's fields and
    // does not verify them.
    const QString assinatura = u"<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference "
                               u"URI=\"#ID1\"><DigestValue>AAA=</DigestValue></Reference></SignedInfo><SignatureValue>"
                               u"BBB=</SignatureValue><KeyInfo><X509Data><X509Certificate>CCC=</X509Certificate>"
                               u"</X509Data></KeyInfo></Signature>"_s;
    // The event is a cancellation while resposta() writes type 110110, a correction letter. The
    // mismatch lets the cases below see which of the two parts filled InfEvento.
    const QString proc = u"<procEventoNFe versao=\"1.00\" xmlns=\"%1\">"_s.arg(kNs) +
                         eventoTexto(T::teCancelamento, cancelamento, assinatura) + resposta(chave(55, 1), 135) +
                         u"</procEventoNFe>"_s;
    return {
        {"itensPeloNumeroProprio", eventoTexto(T::teDestItemConsPessoal, gConsumo), true,
         [](const TRetEventoNFe &r) {
             // An ASSERT inside the lambda leaves the lambda alone; it protects the Items() calls
             // after it from a short list.
             const TgConsumoCollection &g = r.InfEvento.detEvento.gConsumo;
             ASSERT_EQ(g.Count(), 3);
             EXPECT_EQ(g.Items(0).nItem, 3);
             EXPECT_EQ(g.Items(1).nItem, 7);
             // Without the attribute, the position.
             EXPECT_EQ(g.Items(2).nItem, 3);
             EXPECT_DOUBLE_EQ(g.Items(1).vCBS, 4.0);
         }},
        {"aceiteSemIndicadorFalha",
         eventoTexto(T::teAceiteDebitoApuracaoNotaCredito, u"<descEvento>x</descEvento>"_s), false,
         [](const TRetEventoNFe &r) { EXPECT_EQ(r.InfEvento.tpEvento, T::teAceiteDebitoApuracaoNotaCredito); }},
        {"cartaSemCondicaoRecebeOTextoFixo", eventoTexto(T::teCCe, u"<xCorrecao>Texto da correcao</xCorrecao>"_s), true,
         [](const TRetEventoNFe &r) {
             // The document has no xCondUso element, so this text was supplied by the object and
             // not read. Just its beginning is compared.
             EXPECT_TRUE(r.InfEvento.detEvento.xCondUso().startsWith(u"A Carta de Correcao e disciplinada"_s));
         }},
        {"eventoAssinadoTemAssinatura", eventoTexto(T::teCancelamento, cancelamento, assinatura), true,
         [](const TRetEventoNFe &r) {
             // Here evento is the root, so its Signature is a direct child of the root and is
             // kept.
             EXPECT_EQ(r.signature.URI, u"#ID1"_s);
             EXPECT_EQ(r.signature.DigestValue, u"AAA="_s);
             EXPECT_EQ(r.signature.X509Certificate, u"CCC="_s);
         }},
        {"procEventoDoCancelamento", proc, true,
         [](const TRetEventoNFe &r) {
             // The type comes from the evento: taken from the answer it would be teCCe.
             EXPECT_EQ(r.InfEvento.tpEvento, T::teCancelamento);
             EXPECT_EQ(r.InfEvento.chNFe, chave(55, 1));
             EXPECT_EQ(r.InfEvento.detEvento.xJust, u"Venda desfeita a pedido do cliente"_s);
             EXPECT_EQ(r.InfEvento.detEvento.nProt, u"135250000012345"_s);
             EXPECT_EQ(r.retEvento.Count(), 1);
             // The signature is inside the evento, not a child of the root.
             EXPECT_TRUE(r.signature.URI.isEmpty());
         }},
        {"embrulhoNFeDFe",
         u"<NFeDFe><procNFe versao=\"4.00\"><nfeProc/></procNFe>"_s + proc + u"</NFeDFe>"_s, true,
         [](const TRetEventoNFe &r) {
             // The same event and answer one level deeper, after a procNFe sibling that must be
             // passed over.
             EXPECT_EQ(r.InfEvento.tpEvento, T::teCancelamento);
             EXPECT_EQ(r.retEvento.Count(), 1);
         }},
        {"procEventoSemEventoFalha",
         u"<procEventoNFe versao=\"1.00\" xmlns=\"%1\">"_s.arg(kNs) + resposta(chave(55, 1), 135) + u"</procEventoNFe>"_s,
         false, [](const TRetEventoNFe &r) { EXPECT_TRUE(r.InfEvento.chNFe.isEmpty()); }},
        {"procEventoComEventoVazio",
         u"<procEventoNFe versao=\"1.00\" xmlns=\"%1\"><evento versao=\"1.00\"/></procEventoNFe>"_s.arg(kNs), true,
         [](const TRetEventoNFe &r) { EXPECT_EQ(r.versao, u"1.00"_s); }},
        {"raizDesconhecidaSoLeAssinatura", u"<outro>"_s + assinatura + u"</outro>"_s, true,
         [](const TRetEventoNFe &r) {
             // With a root the reader does not know, a Signature directly below it is still read
             // and the call returns true; the result alone does not prove that an event was found,
             // so the empty Id is checked too.
             EXPECT_EQ(r.signature.URI, u"#ID1"_s);
             EXPECT_TRUE(r.InfEvento.id.isEmpty());
         }},
        {"semElementoRaizFalha", u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- sem resposta -->"_s, false,
         [](const TRetEventoNFe &r) { EXPECT_EQ(r.cStat, 0); }},
        {"doctypeRecusado",
         u"<!DOCTYPE evento [<!ENTITY x \"y\">]>"_s + eventoTexto(T::teCancelamento, cancelamento), false,
         [](const TRetEventoNFe &r) { EXPECT_TRUE(r.InfEvento.chNFe.isEmpty()); }},
    };
}

// Carries no state: it exists to give TEST_P its parameter type, and each case builds its own
// reader.
class LeituraDeDocumentos : public ::testing::TestWithParam<Leitura>
{
};

TEST_P(LeituraDeDocumentos, Conteudo)
{
    TRetEventoNFe r;
    r.XmlRetorno = GetParam().xml;
    // EXPECT rather than ASSERT, so the content is checked even when the result is not the
    // expected one.
    EXPECT_EQ(r.LerXml(), GetParam().resultado);
    GetParam().conferir(r);
}

INSTANTIATE_TEST_SUITE_P(Documentos, LeituraDeDocumentos, ::testing::ValuesIn(leituras()),
                         [](const ::testing::TestParamInfo<Leitura> &i) { return std::string(i.param.nome); });

TEST(LeituraDoArquivo, LoteDeTresDaUmItemComOPrimeiro)
{
    // A plain TEST has no SetUp to set the offset, so it is set here before the events are filled
    // and written.
    usarFusoDeSaoPaulo();
    TEventoNFe lote;
    for (int n : {1, 2, 3}) {
        TInfEvento &e = lote.Evento.New().InfEvento;
        preencher(e, T::teCCe);
        // Set after preencher(), which fills the sequence along with the other fields and would
        // overwrite it. The numbers 1, 2 and 3 then tell which event was kept.
        e.nSeqEvento = n;
    }
    lote.GerarXml();
    TEventoNFe lido;
    EXPECT_TRUE(lido.LerXMLFromString(lote.XmlEnvio()));
    ASSERT_EQ(lido.Evento.Count(), 1);
    EXPECT_EQ(lido.Evento.Items(0).InfEvento.nSeqEvento, 1);
    // The item keeps the whole text it was read from, all three events included, although
    // InfEvento holds the first.
    EXPECT_EQ(lido.Evento.Items(0).XML, lote.XmlEnvio());
}

TEST(LeituraDoArquivo, RespostaDaUmItemComAPrimeiraResposta)
{
    TEventoNFe lido;
    // Two reads, two items: the first document has two answers and still adds one item, so the
    // total is 2 and not 3.
    EXPECT_TRUE(lido.LerXMLFromString(retorno(resposta(chave(55, 1), 135) + resposta(chave(55, 2), 135))));
    EXPECT_TRUE(lido.LerXMLFromString(retorno(resposta(chave(55, 1), 135))));
    ASSERT_EQ(lido.Evento.Count(), 2);
    const vx::dfe::TInfEventoCollectionItem &i = lido.Evento.Items(0);
    // An answer fills RetInfEvento and leaves the event part untouched. cOrgao is 0 there even
    // though the answer says 35.
    EXPECT_TRUE(i.InfEvento.chNFe.isEmpty());
    EXPECT_EQ(i.InfEvento.cOrgao(), 0);
    EXPECT_EQ(i.RetInfEvento.chNFe, chave(55, 1));
    EXPECT_EQ(i.RetInfEvento.nProt, u"135250000000001"_s);
    EXPECT_EQ(i.RetInfEvento.dhRegEvento, QDateTime(QDate(2025, 3, 11), QTime(9, 31), Qt::OffsetFromUTC, -3 * 3600));
}

TEST(LeituraDoArquivo, AtorComDoisAutorizadosGuardaOPrimeiro)
{
    // A CNPJ followed by a CPF, so the check on the value shows that the one kept is the first and
    // not the last.
    const QString det = u"<descEvento>Ator interessado na NF-e</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
                        u"<tpAutor>1</tpAutor><verAplic>1</verAplic><autXML><CNPJ>%1</CNPJ></autXML>"
                        u"<autXML><CPF>12345678909</CPF></autXML>"_s.arg(kCnpjDestinatario);
    TEventoNFe lido;
    EXPECT_TRUE(lido.LerXMLFromString(eventoTexto(T::teAtorInteressadoNFe, det)));
    const TautXMLCollection &a = lido.Evento.Items(0).InfEvento.detEvento.autXML;
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.Items(0).CNPJCPF, kCnpjDestinatario);
}

TEST(LeituraDoArquivo, TextoIlegivelAcrescentaItemVazio)
{
    TEventoNFe lido;
    EXPECT_FALSE(lido.LerXMLFromString(u"<evento><infEvento>"_s));
    // A failed read of text still appends an item, holding the raw text and an otherwise empty
    // event. Callers have to go by the returned value, not by the count.
    ASSERT_EQ(lido.Evento.Count(), 1);
    EXPECT_EQ(lido.Evento.Items(0).XML, u"<evento><infEvento>"_s);
    EXPECT_EQ(lido.Evento.Items(0).InfEvento.cOrgao(), 0);
}

// The file loader of the XML layer: a byte-order mark, UTF-8 text with
// accents, CR LF lines.
TEST(LeituraDoArquivo, ArquivoComMarcaDeOrdemEmUtf8)
{
    const QString det = u"<descEvento>Carta de Correcao</descEvento><xCorrecao>Correção do endereço</xCorrecao>"_s;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"cce.xml"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte-order mark is written as raw bytes; the last escape ends at "<", which is not a
    // hexadecimal digit. The mark must come first in the file, before the declaration.
    f.write("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    f.write(eventoTexto(T::teCCe, det).toUtf8());
    // Closed before reading: QFile buffers its writes, and the loader opens the file by its path.
    f.close();
    TEventoNFe lido;
    EXPECT_TRUE(lido.LerXML(arquivo));
    EXPECT_EQ(lido.Evento.Items(0).InfEvento.detEvento.xCorrecao, u"Correção do endereço"_s);
    // A missing file throws instead of returning false, and it does so before an item is added,
    // unlike unreadable text; hence the count of 1 below.
    EXPECT_THROW(lido.LerXML(pasta.filePath(u"nao-existe.xml"_s)), vx::dfe::EVIVoException);
    EXPECT_EQ(lido.Evento.Count(), 1);
}

// A file that declares Windows-1252 is read in it; one in no declared
// encoding that is not UTF-8 is refused, never guessed at.
TEST(LeituraDoArquivo, ArquivoDeclaradoEmWindows1252)
{
    const QString det = u"<descEvento>Carta de Correcao</descEvento><xCorrecao>Razão social corrigida</xCorrecao>"_s;
    QTemporaryDir pasta;
    const QString declarado = pasta.filePath(u"cce-1252.xml"_s);
    const QString semDeclaracao = pasta.filePath(u"cce-sem.xml"_s);
    QStringEncoder cp1252("windows-1252");
    // Both files get the same body in the same encoding; the declaration is the one difference, so
    // it alone decides the outcome. Without it XML text counts as UTF-8, where "ã" written as the
    // single byte E3 and followed by "o" (6F) is an invalid sequence.
    for (const auto &[arquivo, cabeca] :
         {std::pair{declarado, QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")},
          std::pair{semDeclaracao, QByteArray()}}) {
        // Local to the loop body, so each file is flushed and closed by the destructor before the
        // reads below.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cabeca + QByteArray(cp1252.encode(eventoTexto(T::teCCe, det))));
    }
    TEventoNFe lido;
    EXPECT_TRUE(lido.LerXML(declarado));
    EXPECT_EQ(lido.Evento.Items(0).InfEvento.detEvento.xCorrecao, u"Razão social corrigida"_s);
    EXPECT_THROW(lido.LerXML(semDeclaracao), vx::dfe::EVIVoException);
    // The refused file left no item behind; the one counted is from the declared file.
    EXPECT_EQ(lido.Evento.Count(), 1);
}

} // namespace
