/*
 * Supplies the DANFE tests with a fake component, a recording output, filled notes and helpers
 * that read printed pages. A note is built in a set order: header, items, totals, payment, and
 * then the access key from the finished header fields, from which the ID and check digit follow.
 * The fake component holds such notes and answers the questions a printer asks about keys, paths
 * and QR codes. The output stores each job, and the search helpers take its document or pages
 * apart into texts and controls.
 */
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "tests/fiscal/nfe/NFeFixtures.h"

#include "core/util/TextFold.h"

#include <QCryptographicHash>

namespace vx::nfe::test {

using namespace Qt::StringLiterals;

TNFe &ComponenteDeTeste::AdicionarNota()
{
    // Held by pointer so that a growing vector moves only the pointers; references given out
    // earlier stay valid.
    m_notas.push_back(std::make_unique<TNFe>());
    return *m_notas.back();
}

// Builds the 36-digit contingency data: UF 2, emission type 1, CNPJ or CPF 14, value 14, ICMS flag
// 1, ST flag 1 and day 2 make 35 digits, then comes one check digit. The weighted sum below reads
// 35 fixed positions, so each part must keep its width.
QString ComponenteDeTeste::GerarChaveContingencia(const TNFe &nfe) const
{
    const bool exterior = nfe.Dest.EnderDest.UF == u"EX";
    // The UF is that of the other party on an outgoing note and that of the issuer otherwise.
    const int cMun = nfe.Ide.tpNF == TTipoNFe::tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.EnderEmit.cMun;
    // The first two digits of the city code are the UF: 3550308 gives 35. Abroad it is 99.
    QString k = exterior ? u"99"_s : QString::number(cMun).left(2).rightJustified(2, u'0');
    const TVIVoTipoEmissao t = nfe.Ide.tpEmis;
    const bool contingencia = t == TVIVoTipoEmissao::teContingencia || t == TVIVoTipoEmissao::teFSDA
                           || t == TVIVoTipoEmissao::teSVCAN || t == TVIVoTipoEmissao::teSVCRS;
    k += contingencia ? TpEmisToStr(t) : u"0"_s;
    k += exterior ? QString(14, u'0') : vx::TextFold::digitsOnly(nfe.Dest.CNPJCPF).rightJustified(14, u'0');
    // Padding fills up to 14 digits but never cuts, so a longer value would shift all the digits
    // after it.
    k += QString::number(nfe.Total.ICMSTot.vNF.roundedHalfEven(2).raw() / 100).rightJustified(14, u'0');
    // Both flags are 1 when the tax has a value and 2 when it is zero.
    k += nfe.Total.ICMSTot.vICMS.isZero() ? u'2' : u'1';
    k += nfe.Total.ICMSTot.vST.isZero() ? u'2' : u'1';
    k += QString::number(nfe.Ide.dEmi.date().day()).rightJustified(2, u'0');
    // Modulo 11 weights run 2 to 9 from the right and repeat, so the leftmost of the 35 digits
    // gets 4.
    static const int pesos[] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3,
                                2, 9, 8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 35; ++i)
        soma += k[i].digitValue() * pesos[i];
    const int resto = soma % 11;
    // A remainder of 0 or 1 would give 11 or 10, which is no single digit, so both become 0; a
    // remainder of 5 gives 6.
    return k + QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString ComponenteDeTeste::GetURLQRCode(const TNFe &nfe) const
{
    return TQRCodeNFCe::Gerar(nfe, QRCode);
}

// Joins folder, optional literal, CNPJ digits and month: "/tmp/x", no literal, 11222333000181 and
// a day in March 2026 give "/tmp/x/11222333000181/202603/". The unnamed parameters have no effect.
QString ComponenteDeTeste::GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &,
                                   const QDateTime &data, const QString &) const
{
    QString p = path;
    if (!p.endsWith(u'/'))
        p += u'/';
    if (!literal.isEmpty())
        p += literal + u'/';
    return p + vx::TextFold::digitsOnly(cnpj) + u'/' + data.toString(u"yyyyMM"_s) + u'/';
}

void SaidaDeTeste::Visualizar(const vx::report::Document &doc, const Opcoes &opcoes)
{
    // The flag is what lets a test tell a previewed job from a printed one.
    trabalhos << Trabalho{true, doc, opcoes};
}

void SaidaDeTeste::Imprimir(const vx::report::Document &doc, const Opcoes &opcoes)
{
    trabalhos << Trabalho{false, doc, opcoes};
}

void preencherNFe(TNFe &nfe, int numero, int itens)
{
    preencherCabecalho(nfe, 55, numero);
    // The price has ten decimals on purpose: 1.25 times 3.1999999999 is 3.999999999875, which
    // can't be printed as money without rounding.
    for (int i = 1; i <= itens; ++i)
        adicionarItem(nfe, QString::number(i).rightJustified(6, u'0'), u"Item de estoque número "_s + QString::number(i),
                      "1.25", "3.1999999999");
    totalizar(nfe);
    pagarEmDinheiro(nfe);
    // Fixed, so the same note number gives the same access key in each run.
    nfe.Ide.cNF = 12345678;
    // Must come after the header is filled, since the key is made of its fields. The enum counts
    // from 0 and the key from 1, hence the + 1.
    const QString chave = vx::dfe::GerarChaveAcesso(nfe.Ide.cUF, nfe.Ide.dEmi.date(), nfe.Emit.CNPJCPF, nfe.Ide.serie,
                                                    nfe.Ide.nNF, int(nfe.Ide.tpEmis) + 1, nfe.Ide.cNF, nfe.Ide.modelo);
    nfe.infNFe.ID = u"NFe"_s + chave;
    nfe.Ide.cDV = chave.right(1).toInt();
    nfe.procNFe.chNFe = chave;
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = u"Autorizado o uso da NF-e"_s;
    nfe.procNFe.nProt = u"135260000123456"_s;
    nfe.procNFe.dhRecbto = QDateTime(QDate(2026, 3, 16), QTime(10, 31, 2));
}

void preencherNFCe(TNFe &nfe, int numero, int itens, TVIVoTipoEmissao tpEmis)
{
    preencherCabecalho(nfe, 65, numero);
    // Set before the key is generated, because the emission type is one of its digits.
    nfe.Ide.tpEmis = tpEmis;
    if (tpEmis != TVIVoTipoEmissao::teNormal) {
        nfe.Ide.dhCont = QDateTime(QDate(2026, 3, 16), QTime(10, 20, 0));
        nfe.Ide.xJust = u"Sem comunicação com a SEFAZ autorizadora"_s;
    }
    // The number fills five places, so item 3 gets the 13-digit code 7891234500003.
    for (int i = 1; i <= itens; ++i)
        adicionarItem(nfe, u"78912345%1"_s.arg(i, 5, 10, QLatin1Char('0')), u"Produto de balcão "_s + QString::number(i),
                      "2", "4.15");
    totalizar(nfe);
    nfe.Dest.CNPJCPF = u"12345678909"_s;
    nfe.Dest.xNome = u"Maria Souza"_s;
    // Removes payments already there, so the two below are the whole list.
    nfe.pag.Clear();
    TpagCollectionItem &cartao = nfe.pag.Add();
    cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
    cartao.vPag = R("10.00");
    cartao.tpIntegra = TtpIntegra::tiPagIntegrado;
    cartao.CNPJ = u"01027058000191"_s;
    cartao.tBand = TpcnBandeiraCartao::bcVisa;
    cartao.cAut = u"AUT123456"_s;
    TpagCollectionItem &dinheiro = nfe.pag.Add();
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    nfe.pag.vTroco = R("7.70");
    // Cash covers what the card leaves open plus the change: a total of 16.60 gives 16.60 - 10.00
    // + 7.70 = 14.30. The change must be set first, and a total below 2.30 would make the cash
    // negative.
    dinheiro.vPag = nfe.Total.ICMSTot.vNF - cartao.vPag + nfe.pag.vTroco;
    nfe.Ide.cNF = 23456789;
    const QString chave = vx::dfe::GerarChaveAcesso(nfe.Ide.cUF, nfe.Ide.dEmi.date(), nfe.Emit.CNPJCPF, nfe.Ide.serie,
                                                    nfe.Ide.nNF, int(nfe.Ide.tpEmis) + 1, nfe.Ide.cNF, nfe.Ide.modelo);
    nfe.infNFe.ID = u"NFe"_s + chave;
    nfe.Ide.cDV = chave.right(1).toInt();
    nfe.signature.DigestValue = u"Xh/Kq4gwPm+ZlxyAzRPlBAo2Mrs="_s;
    // A contingency note has no authorisation yet, so its protocol fields are left as they were.
    if (tpEmis == TVIVoTipoEmissao::teNormal) {
        nfe.procNFe.chNFe = chave;
        nfe.procNFe.cStat = 100;
        nfe.procNFe.xMotivo = u"Autorizado o uso da NF-e"_s;
        nfe.procNFe.nProt = u"135260000654321"_s;
        nfe.procNFe.dhRecbto = QDateTime(QDate(2026, 3, 16), QTime(10, 30, 19));
    }
}

TConfiguracaoQRCodeNFCe qrCodeDeTeste(int versao)
{
    TConfiguracaoQRCodeNFCe c;
    c.VersaoQRCode = versao;
    c.URLQRCode = u"https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"_s;
    c.URLConsultaNFCe = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
    c.IdCSC = u"000001"_s;
    c.CSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
    c.OffsetDhEmi = u"-03:00"_s;
    // Stands in for the certificate: a bare SHA-1 digest in Base64, without a key, so that the
    // result can be repeated.
    c.AssinarSha1Base64 = [](const QByteArray &dados) {
        return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha1).toBase64());
    };
    return c;
}

QString chaveDe(const TNFe &nfe)
{
    // Drops the "NFe" prefix of the ID and leaves the key's digits.
    return vx::TextFold::digitsOnly(nfe.infNFe.ID);
}

QStringList textos(const vx::report::Document &doc)
{
    QStringList out;
    for (const vx::report::DisplayPage &p : doc.pages)
        out += p.texts();
    return out;
}

QStringList textosDaBanda(const vx::report::DisplayPage &page, const QString &banda)
{
    QStringList out;
    // Lines, images and other kinds in the band are skipped, as they have no text to compare.
    for (const vx::report::DisplayItem *it : page.itemsOfBand(banda))
        if (it->kind == vx::report::DisplayItem::Kind::Text)
            out << it->text();
    return out;
}

QStringList bandas(const vx::report::DisplayPage &page)
{
    QStringList out;
    for (const vx::report::BandPlacement &b : page.bands)
        out << b.name;
    return out;
}

// Gives the first match or null. The pointer leads into the page's own list, so it must not be
// kept longer than the page.
const vx::report::DisplayItem *controle(const vx::report::DisplayPage &page, const QString &nome)
{
    for (const vx::report::DisplayItem &it : page.items)
        if (it.control == nome)
            return &it;
    return nullptr;
}

QString textoDe(const vx::report::DisplayPage &page, const QString &nome)
{
    // A control of that name that is not text is passed over and the search goes on. A missing
    // control gives an empty string, the same as an empty text; controle tells the two apart.
    for (const vx::report::DisplayItem &it : page.items)
        if (it.control == nome && it.kind == vx::report::DisplayItem::Kind::Text)
            return it.text();
    return {};
}

} // namespace vx::nfe::test
