/*
 * Lays out NFC-e slips as lines of tagged text and hands them to the receipt printer. A print
 * entry point first finds its printer and its data, throwing when something required is absent,
 * then runs the layout inside imprimirLimpandoNaFalha. An Impressao holds the widths and the note
 * for one print, and its section methods append to the printer's shared Buffer, so their call
 * order is the order on paper. The final Imprimir call sends what was gathered. Free-form reports
 * skip Impressao and put their lines straight into the Buffer.
 */
#include "devices/escpos/TVIVoNFeDANFeESCPOS.h"
#include "fiscal/dfe/FusoHorario.h"

#include "core/util/Documents.h"
#include "core/util/Exibicao.h"
#include "devices/escpos/TVIVoPosPrinter.h"
#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/util/TextFold.h"

using namespace Qt::StringLiterals;

namespace vx::devices {

using nfe::TNFe;
using vx::Currency;

namespace {

constexpr int LarguraEsquerda = 270;  // page-mode dots of the left column (QR or logo)
constexpr int LarguraDireita = 325;   // page-mode dots of the right column
// Floor for the side-by-side header's height, so that a short issuer text does not shrink the
// region given to the logo beside it.
constexpr int AlturaMinimaCabecalho = 250;

const QString FormatoDataHora = u"dd/MM/yyyy HH:mm:ss"_s;

// Puts the sign in front without looking at the value, so callers pass amounts they have already
// tested as greater than zero.
QString comSinal(Currency v, QChar sinal) { return sinal + v.toString(2); }
// Pads to a minimum width and never cuts: 7 with width 3 gives 007, while 1234 with width 3 stays
// 1234.
QString zeros(qint64 n, int largura) { return u"%1"_s.arg(n, largura, 10, QLatin1Char('0')); }
// An invalid date becomes empty text, so a slip shows a blank instead of failing on a date that
// was not filled in.
QString dataHora(const QDateTime &d) { return d.isValid() ? d.toString(FormatoDataHora) : QString(); }

// Text of the document: it prints as written.
QString esc(const QString &texto) { return EscaparTexto(texto); }
// The same, keeping the line breaks that the layout put in.
QString escLinhas(const QString &texto)
{
    // Each line is escaped by itself and the breaks are put back afterwards, so the breaks never
    // pass through EscaparTexto.
    QStringList linhas = texto.split(u'\n');
    for (QString &l : linhas)
        l = EscaparTexto(l);
    return linhas.join(u'\n');
}

// Joins the trimmed parts with one space and skips the blank ones, so missing pieces leave no
// double spaces. The result is empty exactly when every part is blank, which callers use to decide
// whether to print the line.
QString juntarComEspaco(const QStringList &partes)
{
    QStringList nao;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty())
            nao << p.trimmed();
    return nao.join(u' ');
}

} // namespace

// ------------------------------------------------------------------ formatting

QString FormatarCNPJ(const QString &cnpj)
{
    // Works on the digits only, so punctuation already in the input does no harm, and fills to 14
    // so that the fixed slices below line up: 1234567000195 becomes 01.234.567/0001-95.
    const QString d = TextFold::zeroFill(TextFold::digitsOnly(cnpj), 14);
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString FormatarCPF(const QString &cpf)
{
    // Same approach as FormatarCNPJ, with 11 digits cut as 3, 3, 3 and 2.
    const QString d = TextFold::zeroFill(TextFold::digitsOnly(cpf), 11);
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString FormatarFone(const QString &fone)
{
    // The number of digits picks the layout: 8 or 9 is a local number, 10 or 11 carries a
    // two-digit area code in front. The last group has four digits in all four cases. Any other
    // length is returned as it was typed, only trimmed, because there is no telling where to split
    // it.
    const QString d = TextFold::digitsOnly(fone);
    switch (d.size()) {
    case 8: return d.left(4) + u'-' + d.mid(4);
    case 9: return d.left(5) + u'-' + d.mid(5);
    case 10: return u'(' + d.left(2) + u')' + d.mid(2, 4) + u'-' + d.mid(6);
    case 11: return u'(' + d.left(2) + u')' + d.mid(2, 5) + u'-' + d.mid(7);
    default: return fone.trimmed();
    }
}

// Breaks text into lines of at most n characters, at spaces where possible. Breaks already in the
// text are kept, empty lines included. Characters are counted as they stand, so tags inside the
// text use up width too.
QString TVIVoNFeDANFeESCPOS::Wrap(const QString &texto, int n)
{
    // A width of zero or less would never let the loop below shrink the rest of the text, so the
    // text goes back whole.
    if (n <= 0)
        return texto;
    QStringList saida;
    for (QString resto : texto.split(u'\n')) {
        if (resto.isEmpty()) {
            saida << QString();
            continue;
        }
        while (resto.size() > n) {
            // The search starts at index n, not n - 1, because a space right after n characters
            // still leaves a full line. With "abc def ghi" and n = 7 the space at index 7 is
            // taken, giving "abc def" and "ghi".
            qsizetype corte = resto.lastIndexOf(u' ', n);
            // No space, or only one at the very start, would cut nothing and loop for ever; the
            // word is split at n instead.
            if (corte <= 0)
                corte = n;
            saida << resto.left(corte).trimmed();
            resto = resto.mid(corte);
            // The space at the cut belongs to neither line; left in place it would indent the next
            // one.
            while (resto.startsWith(u' '))
                resto.remove(0, 1);
        }
        if (!resto.isEmpty() || saida.isEmpty())
            saida << resto;
    }
    return saida.join(u'\n');
}

// Sets the pieces between "|" apart so that the line fills n columns, which puts the last piece
// against the right margin. Text without "|" is just padded on the right. The text is cut to n
// characters before it is split.
QString TVIVoNFeDANFeESCPOS::Spread(const QString &texto, int n)
{
    QString t = texto.left(n);
    if (!t.contains(u'|'))
        return t.leftJustified(n, u' ');
    t = t.trimmed();
    const QStringList partes = t.split(u'|');
    // Number of gaps. It is at least 1 here, since text without "|" has already returned, so the
    // divisions by k below cannot be by zero.
    const int k = int(partes.size()) - 1;
    int ocupado = 0;
    for (const QString &p : partes)
        ocupado += int(p.size());
    const int folga = qMax(0, n - ocupado);
    QString r = partes.first();
    for (int i = 1; i <= k; ++i) {
        // When the free columns do not divide evenly, the gaps furthest to the right get one more
        // each. For "a|b|c" in 10 columns there are 7 free and 2 gaps: 7 / 2 = 3 with 1 over, so
        // the gaps are 3 and 4.
        const int extra = (i - 1) >= k - folga % k ? 1 : 0;
        r += QString(folga / k + extra, u' ') + partes[i];
    }
    return r;
}

// Both pads give exactly n columns by cutting first. PadL also keeps the start of a text that is
// too long, not its end.
QString TVIVoNFeDANFeESCPOS::PadR(const QString &texto, int n) { return texto.left(n).leftJustified(n, u' '); }
QString TVIVoNFeDANFeESCPOS::PadL(const QString &texto, int n) { return texto.left(n).rightJustified(n, u' '); }

QString TVIVoNFeDANFeESCPOS::Centre(const QString &texto, int n, QChar ch)
{
    const QString t = texto.left(n);
    // An odd leftover goes to the right side: "abc" in 8 columns with "=" gets 5 / 2 = 2 in front
    // and 3 behind, giving ==abc===.
    return (QString((n - int(t.size())) / 2, ch) + t).leftJustified(n, ch);
}

void TVIVoNFeDANFeESCPOS::setImprimeEmUmaLinha(bool v)
{
    // The two item layouts exclude each other, so turning one on turns the other off. Turning one
    // off does not turn the other on; with both off, itens() uses the two-line layout.
    m_umaLinha = v;
    if (v)
        m_duasLinhas = false;
}

void TVIVoNFeDANFeESCPOS::setImprimeEmDuasLinhas(bool v)
{
    m_duasLinhas = v;
    if (v)
        m_umaLinha = false;
}

// ------------------------------------------------------------------ base rules

QString TVIVoNFeDANFeESCPOS::FormatarQuantidade(Currency valor, bool forcarDecimais) const
{
    // A raw value divisible by Scale has no fraction, so whole quantities print without decimals
    // unless the caller forces them.
    if (!forcarDecimais && valor.raw() % Currency::Scale == 0)
        return valor.toString(0);
    // The configured number of places is held between 0 and 4, whatever the setting says.
    return valor.toString(qBound(0, CasasDecimaisQCom, 4));
}

QString TVIVoNFeDANFeESCPOS::FormatarValorUnitario(const QString &valorDecimal) const
{
    // Takes the price as decimal text, because unit prices may show up to 10 places. Text that
    // does not parse is replaced by a default Decimal instead of raising an error.
    const auto d = nfe::Decimal::parse(valorDecimal).value_or(nfe::Decimal());
    const int casas = qBound(0, CasasDecimaisVUnCom, 10);
    // Comma decimal and dot thousands, as money prints.
    QString t = d.toString(casas);
    // The sign is taken off before grouping, otherwise it would count as a digit and -123 would
    // come out as -.123.
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    QString inteira = t.section(u'.', 0, 0);
    const QString fracao = t.section(u'.', 1);
    // Walks from the right in steps of three, so the positions still to come are not shifted by
    // the dots already inserted. 1234567 gets a dot at 4 and then at 1, giving 1.234.567; a whole
    // part of three digits gets none.
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, u'.');
    return (negativo ? u"-"_s : QString()) + inteira + (casas > 0 ? u',' + fracao : QString());
}

QString TVIVoNFeDANFeESCPOS::ManterCodigo(const QString &cEAN, const QString &cProd) const
{
    // The product's own code is printed when the EAN option is off, when the EAN is blank, or when
    // it holds the words SEM GTIN in any case, which mark a product without a bar code.
    const QString ean = cEAN.trimmed();
    if (ImprimeCodigoEan && !ean.isEmpty() && ean.toUpper() != QLatin1String("SEM GTIN"))
        return ean;
    return cProd.trimmed();
}

QString TVIVoNFeDANFeESCPOS::CaractereQuebraDeLinha() const
{
    // The mark that stands for a line break inside the note's texts. Without a note component it
    // is "|".
    return VIVoNFe ? VIVoNFe->QuebraDeLinha() : u"|"_s;
}

// Builds the description that itens() prints; it contains line breaks when
// QuebraLinhaEmDetalhamentos is on, so callers must cope with several lines. The text is not
// escaped here. An index outside the item list gives empty text.
QString TVIVoNFeDANFeESCPOS::ManterXProd(const TNFe &nfe, int item) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return {};
    const auto &det = nfe.Det[item];
    const QString separador = QuebraLinhaEmDetalhamentos ? u"\n"_s : u" - "_s;
    QString r = det.Prod.xProd;
    // Only the infDescricao setting joins the extra text to the description; with infSeparadamente
    // itens() prints it as a line of its own, so it does not appear twice.
    if (ExibeInforAdicProduto == TExibeInforAdicProduto::infDescricao && !det.infAdProd.isEmpty()) {
        QString adicional = det.infAdProd;
        adicional.replace(CaractereQuebraDeLinha(), separador, Qt::CaseInsensitive);
        r += separador + adicional;
    }
    // One of the two order fields is enough to print both labels; the missing one is left blank
    // after its label.
    if (ImprimeXPedNItemPed && (!det.Prod.xPed.isEmpty() || !det.Prod.nItemPed.isEmpty()))
        r += separador + u"N.Pedido = "_s + det.Prod.xPed + u"  N.Item = "_s + det.Prod.nItemPed;
    return r;
}

Currency TVIVoNFeDANFeESCPOS::CalcularValorDescontoItem(const TNFe &nfe, int item) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return {};
    const auto &det = nfe.Det[item];
    // The relieved ICMS is added to the discount only when the option asks for it.
    // CalcularValorDescontoTotal applies the same rule to the totals, so lines and totals should
    // be changed together.
    return det.Prod.vDesc + (ExibeICMSDesoneradoComoDesconto ? det.Imposto.ICMS.vICMSDeson : Currency());
}

Currency TVIVoNFeDANFeESCPOS::CalcularValorDescontoTotal(const TNFe &nfe) const
{
    const auto &t = nfe.Total.ICMSTot;
    return t.vDesc + (ExibeICMSDesoneradoComoDesconto ? t.vICMSDeson : Currency());
}

Currency TVIVoNFeDANFeESCPOS::CalcularValorLiquidoItem(const TNFe &nfe, int item) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return {};
    const auto &p = nfe.Det[item].Prod;
    // Net value of the line: gross, less the discount by the rule above, plus other charges,
    // freight and insurance. For example 100 - 10 + 2 + 5 + 3 = 100.
    return p.vProd - CalcularValorDescontoItem(nfe, item) + p.vOutro + p.vFrete + p.vSeg;
}

// DescricaoPagamentos is a set of bits, so type, card brand and authorisation can be combined
// freely, in this fixed order.
QString TVIVoNFeDANFeESCPOS::ManterDescricaoPagamentos(const nfe::TpagCollectionItem &pag) const
{
    QString r;
    if (DescricaoPagamentos & icaTipo)
        r += nfe::FormaPagamentoToDescricao(pag.tPag, pag.xPag) + u' ';
    // Brand values beyond bcOutros get no description, so they are skipped even when the brand bit
    // is on.
    if ((DescricaoPagamentos & icaBandeira) && pag.tBand <= nfe::TpcnBandeiraCartao::bcOutros)
        r += nfe::BandeiraCartaoToDescStr(pag.tBand) + u' ';
    if ((DescricaoPagamentos & icaAutorizacao) && !pag.cAut.trimmed().isEmpty())
        r += u"- Aut: "_s + pag.cAut.trimmed();
    return r;
}

// ------------------------------------------------------------------ one print

class TVIVoNFeDANFeESCPOS::Impressao
{
public:
    Impressao(TVIVoNFeDANFeESCPOS &d, TVIVoPosPrinter &p) : d(d), p(p)
    {
        // W is the line width in characters that the sections wrap and spread to, and it goes with
        // the tag in C: condensed columns are only right when the text is also printed condensed.
        // Change one and the other must follow.
        W = d.SuportaCondensado ? p.ColunasFonteCondensada() : p.ColunasFonteNormal;
        H = W / 2;
        C = d.SuportaCondensado ? u"<c>"_s : QString();
        // Side-by-side printing needs condensed type, at least 48 columns and a printer that takes
        // the page-mode tag. The logo and the QR code each have a further option of their own on
        // top of this.
        ladoALado = d.SuportaCondensado && p.Colunas() >= 48 && !p.TagsNaoSuportadas().contains(u"<mp>"_s);
    }

    TVIVoNFeDANFeESCPOS &d;
    TVIVoPosPrinter &p;
    // Must be set before any section that reads the note. It may stay null only when such sections
    // are skipped, as ImprimirINUTILIZACAO does when there is no note.
    const TNFe *nfe = nullptr;
    int W = 48;
    int H = 24;
    QString C;
    bool ladoALado = false;

    void add(const QString &entrada) { p.Buffer.Add(entrada); }
    // A block: its lines joined by line breaks, ending with one.
    void addBloco(const QStringList &linhas) { add(linhas.join(u'\n') + u'\n'); }

    // Takes left, width, height, whereas ConfigurarRegiaoModoPagina takes left, top, height,
    // width. Mind the swap when changing either call.
    QString regiao(int esquerda, int largura, int altura) const
    {
        return p.ConfigurarRegiaoModoPagina(esquerda, 0, altura, largura, TVIVoPosDirecao::dirEsquerdaParaDireita);
    }

    // Called on text that is already escaped, so the line breaks it puts in are not escaped
    // themselves.
    QString quebras(const QString &texto) const
    {
        QString t = texto;
        return t.replace(d.CaractereQuebraDeLinha(), u"\n"_s);
    }

    // Empty means the note has no authorisation yet; the contingency notices and the "Via" label
    // depend on that.
    QString protocolo() const { return nfe->procNFe.nProt.trimmed(); }

    QString numeroDoDocumento() const
    {
        return d.FormatarNumeroDocumento ? zeros(nfe->Ide.nNF, 9) : QString::number(nfe->Ide.nNF);
    }

    QString chave() const { return nfe::FormatarChaveAcesso(nfe->infNFe.ID); }

    QString logo() const
    {
        // A usable image in Logo is printed from the file; failing that, the logo tag is used.
        return p.ValidaLogoBmp(d.Logo) ? u"<bmp>"_s + d.Logo + u"</bmp>"_s
                                       : u"</lf></logo>"_s;
    }

    QString enderecoDoEmitente() const
    {
        const auto &e = nfe->Emit.EnderEmit;
        // CEP is held as a number, so its leading zeros are gone and both halves must be filled
        // again: 1234005 gives 1234 and 5, printed as 01234-005. Zero counts as not informed.
        const QString cep = e.CEP > 0 ? u"%1-%2"_s.arg(zeros(e.CEP / 1000, 5), zeros(e.CEP % 1000, 3))
                                      : QString();
        return esc(e.xLgr.trimmed() + u", "_s + e.nro.trimmed() + u' ' + e.xCpl.trimmed() + u' ' +
                   e.xBairro.trimmed() + u' ' + e.xMun.trimmed() + u'-' + e.UF.trimmed() + u' ' + cep);
    }

    void cabecalho()
    {
        const auto &e = nfe->Emit;
        const QString ie = FormatarIE(e.IE, e.EnderEmit.UF);
        const QString fone = e.EnderEmit.fone.trimmed();
        // The stacked header is used unless both the printer and the option allow the logo at the
        // side. It ends with the return below, and what follows is the side-by-side form alone.
        if (!(ladoALado && d.ImprimeLogoLateral)) {
            add(u"</zera></ce>"_s + logo());
            if (d.ImprimeNomeFantasia && !e.xFant.trimmed().isEmpty())
                add(u"</ce>"_s + C + u"<n>"_s + esc(e.xFant.trimmed()) + u"</n>"_s);
            add(u"</ce>"_s + C +
                Wrap(u"CNPJ: "_s + FormatarCNPJ(e.CNPJCPF) + u" <n>"_s + esc(e.xNome.trimmed()) +
                         u"</n>"_s,
                     W));
            add(C + Wrap(enderecoDoEmitente(), W));
            if (fone.isEmpty())
                add(u"</ce></fn>"_s + C + u"I.E.: "_s + ie);
            else
                add(u"</ce></fn>"_s + C +
                    Wrap(u"Fone:<n>"_s + FormatarFone(fone) + u"</n> I.E.:"_s + ie, W));
            return;
        }
        QStringList b;
        if (d.ImprimeNomeFantasia && !e.xFant.trimmed().isEmpty())
            b << Wrap(u"<n>"_s + esc(e.xFant.trimmed()) + u" </n>"_s, H);
        b << Wrap(u"<n>"_s + esc(e.xNome.trimmed()) + u"</n>"_s + u" CNPJ:"_s +
                      FormatarCNPJ(e.CNPJCPF) + u" IE:"_s + ie,
                  H);
        // Built piece by piece, unlike enderecoDoEmitente, because in half the width each
        // separator left by an empty field would waste columns.
        const auto &en = e.EnderEmit;
        QString endereco = en.xLgr.trimmed();
        if (!en.nro.trimmed().isEmpty())
            endereco += u", "_s + en.nro.trimmed();
        endereco += u' ';
        if (!en.xCpl.trimmed().isEmpty())
            endereco += en.xCpl.trimmed() + u' ';
        if (!en.xBairro.trimmed().isEmpty())
            endereco += en.xBairro.trimmed() + u' ';
        endereco = esc(endereco + en.xMun.trimmed() + u'-' + en.UF.trimmed());
        if (!fone.isEmpty())
            endereco += u" <n>"_s + FormatarFone(fone) + u"</n>"_s;
        b << Wrap(endereco.trimmed(), H);
        const QString texto = C + b.join(u'\n');
        // The height must be known before the regions are opened, so the text is finished first
        // and its line breaks counted; n breaks make n + 1 lines.
        const int a = qMax(p.CalcularAlturaTexto(int(texto.count(u'\n')) + 1), AlturaMinimaCabecalho);
        // Page mode opens in this entry and closes in the last one, with the logo between them.
        // The three entries belong together: both regions have the same height and the second
        // starts where the left column ends.
        add(u"</zera><mp>"_s + regiao(0, LarguraEsquerda, a));
        add(logo());
        add(regiao(LarguraEsquerda, LarguraDireita, a) + texto + u"</mp>"_s);
    }

    // Homologation and contingency notices; `preenchimento` null is the side-by-side form.
    QStringList mensagens(QChar preenchimento) const
    {
        // The side-by-side form wraps to half the width and does without the filled centred line,
        // which would not fit its column.
        const bool lado = preenchimento.isNull();
        QStringList l;
        if (nfe->Ide.tpAmb == nfe::TVIVoTipoAmbiente::taHomologacao)
            l << u"</ce>"_s + C + u"<n>"_s +
                     Wrap(u"EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s, lado ? H : W) +
                     u"</n>"_s;
        // Contingency is announced only while the note has no protocol. Once it is authorised, the
        // same note prints without the notice.
        if (nfe->Ide.tpEmis != nfe::TVIVoTipoEmissao::teNormal && protocolo().isEmpty()) {
            const QString t = u"EMITIDA EM CONTINGÊNCIA"_s;
            if (lado)
                l << u"</ce></fn><n>"_s + Wrap(t, p.ColunasFonteNormal / 2) + u"</n>"_s;
            else if (p.ColunasFonteNormal < 46)
                l << u"</ce></fn><n>"_s + Wrap(t, p.ColunasFonteNormal) + u"</n>"_s;
            else
                l << u"</ce></fn><e><n>"_s + Wrap(t, p.ColunasFonteExpandida()) + u"</n></e>"_s;
            if (lado)
                l << u"</ce>"_s + C + u"<n>Pendente de autorização</n>"_s;
            else
                l << C + u"<n>"_s + Centre(u" Pendente de autorização "_s, W, preenchimento) +
                         u"</n>"_s;
        }
        return l;
    }

    void titulo()
    {
        add(u"</ce>"_s + C + u"<n>"_s +
            Wrap(u"Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"_s, W) + u"</n>"_s);
        const QStringList m = mensagens(u'=');
        // addBloco on an empty list would still add a line break and leave a gap on the paper.
        if (!m.isEmpty())
            addBloco(m);
    }

    void itens()
    {
        add(u"</ae>"_s + C + Spread(u"#|Código|Descrição|Qtde|Un|Valor unit.|Valor total"_s, W));
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            const auto &det = nfe->Det[i];
            const auto &pr = det.Prod;
            const QString n = zeros(pr.nItem, 3);
            // Code, description and unit are escaped before any width is measured, so columns are
            // worked out on the text that goes to the buffer.
            const QString k = esc(d.ManterCodigo(pr.cEAN, pr.cProd));
            const QString desc = escLinhas(d.ManterXProd(*nfe, i));
            const QString q = d.FormatarQuantidade(pr.qCom);
            const QString u = esc(pr.uCom.trimmed());
            const QString v = d.FormatarValorUnitario(pr.vUnCom.toPlainString());
            const QString t = DinheiroExibido(pr.vProd);
            if (d.ImprimeEmUmaLinha()) {
                // The marker holds the description's place while the rest of the line is put
                // together; what the other fields leave of W is then known. With "001 10 [DesProd]
                // 2 UN X 5,00 10,00" the other fields take 25 characters, so at W = 64 the
                // description gets 39.
                const QString marca = u"[DesProd]"_s;
                QString linha = n + u' ' + k + u' ' + marca + u' ' + q + u' ' + u + u" X "_s + v + u' ' + t;
                const int espaco = W - int(linha.size() - marca.size());
                // Column where the description starts, 7 in that line; its further lines are
                // indented by as much. It must be read before the marker is replaced.
                const int recuo = int(linha.indexOf(marca));
                const QString primeira = desc.section(u'\n', 0, 0);
                // Only the first line of the description is cut or padded to the space. When the
                // other fields already fill the line, it is left out.
                linha.replace(marca, espaco > 0 ? PadR(primeira, espaco) : QString());
                const QStringList resto = desc.contains(u'\n') ? desc.section(u'\n', 1).split(u'\n') : QStringList();
                for (const QString &r : resto)
                    linha += u'\n' + QString(recuo, u' ') + r;
                add(u"</ae>"_s + C + linha);
            } else {
                add(u"</ae>"_s + C + n + u' ' + k + u' ' + desc);
                // Below 48 columns the three pieces are simply spread. From 48 on, quantity, unit
                // and price sit in fixed columns, 15 + 1 + 6 + 3 + 13 = 38 characters, so they
                // line up from item to item and the total goes to the right margin.
                const QString s = W < 48 ? q + u'|' + u + u" X "_s + v + u'|' + t
                                         : PadR(q, 15) + u' ' + PadR(u, 6) + u" X "_s + PadR(v, 13) + u'|' + t;
                add(u"</ae>"_s + C + Spread(s, W));
            }
            if (d.ImprimeDescAcrescItem) {
                const QString liquido = DinheiroExibido(d.CalcularValorLiquidoItem(*nfe, i));
                const Currency desconto = d.CalcularValorDescontoItem(*nfe, i);
                // Insurance and other charges share one line, while freight has its own.
                const Currency acrescimo = pr.vSeg + pr.vOutro;
                // The net value belongs on the last adjustment line of the item, so each line
                // checks whether another one follows. With a discount and freight but no
                // surcharge, the discount line shows no net value and the freight line does.
                if (desconto > Currency())
                    add(u"</ae>"_s + C +
                        Spread(u"Desconto "_s + PadL(comSinal(desconto, u'-'), 15) +
                                   (pr.vFrete + acrescimo > Currency() ? QString() : u'|' + liquido),
                               W));
                if (pr.vFrete > Currency())
                    add(u"</ae>"_s + C +
                        Spread(u"Frete "_s + PadL(comSinal(pr.vFrete, u'+'), 15) +
                                   (acrescimo > Currency() ? QString() : u'|' + liquido),
                               W));
                if (acrescimo > Currency())
                    add(u"</ae>"_s + C +
                        Spread(u"Acréscimo "_s + PadL(comSinal(acrescimo, u'+'), 15) + u'|' + liquido, W));
            }
            if (d.ExibeInforAdicProduto == TExibeInforAdicProduto::infSeparadamente && !det.infAdProd.trimmed().isEmpty())
                add(C + esc(det.infAdProd));
        }
    }

    void totais()
    {
        const auto &t = nfe->Total.ICMSTot;
        // Expanded type takes two columns per character, so the highlighted totals are spread over
        // W / 2: at W = 64 that is 32 characters filling the line. On narrower paper they print in
        // plain size over the full width.
        const bool largo = W >= 46;
        const QString abre = largo ? u"<e>"_s : QString();
        const QString fecha = largo ? u"</e>"_s : QString();
        const int divisor = largo ? 2 : 1;
        const QString s = d.ImprimeDescAcrescItem ? u" total"_s : QString();
        // With any discount, freight or surcharge, the gross total prints plain and "Valor a
        // Pagar" is the highlighted line at the end. Without them both amounts would say the same,
        // so only the highlighted total prints.
        const bool ajustes = t.vDesc > Currency() || (t.vICMSDeson > Currency() && d.ExibeICMSDesoneradoComoDesconto) ||
                             t.vOutro + t.vFrete + t.vSeg > Currency();
        // Counts the lines of the note, not the sum of their quantities.
        add(C + Spread(u"Qtde. total de itens|"_s + zeros(nfe->Det.Count(), 3), W));
        // Products and services are totalled separately in the note, so they are added here.
        const QString valorTotal = u"Valor total R$|"_s + DinheiroExibido(t.vProd + nfe->Total.ISSQNtot.vServ);
        if (ajustes)
            add(C + Spread(valorTotal, W));
        else
            add(u"</ae>"_s + C + abre + Spread(valorTotal, W / divisor) + fecha);
        const Currency desconto = d.CalcularValorDescontoTotal(*nfe);
        if (desconto > Currency())
            add(C + Spread(u"Desconto"_s + s + u'|' + comSinal(desconto, u'-'), W));
        if (t.vOutro + t.vSeg > Currency())
            add(C + Spread(u"Acréscimo"_s + s + u'|' + comSinal(t.vOutro + t.vSeg, u'+'), W));
        if (t.vFrete > Currency())
            add(C + Spread(u"Frete"_s + s + u'|' + comSinal(t.vFrete, u'+'), W));
        if (ajustes)
            add(u"</ae>"_s + C + abre +
                Spread(u"Valor a Pagar R$|"_s + DinheiroExibido(t.vNF), W / divisor) + fecha);
    }

    void pagamentos()
    {
        add(C + Spread(u"FORMA DE PAGAMENTO | VALOR PAGO R$"_s, W));
        for (int i = 0; i < nfe->pag.Count(); ++i)
            add(C + Spread(esc(d.ManterDescricaoPagamentos(nfe->pag[i])) + u'|' + DinheiroExibido(nfe->pag[i].vPag), W));
        // The change recorded in the note wins; the value set on the component is used only when
        // the note has none.
        const Currency troco = nfe->pag.vTroco > Currency() ? nfe->pag.vTroco : d.vTroco;
        if (troco > Currency())
            add(C + Spread(u"Troco R$|"_s + DinheiroExibido(troco), W));
    }

    void consulta()
    {
        // The address stored in the note comes first. The component is asked only when that is
        // blank, and without a component the line stays empty.
        QString endereco = nfe->infNFeSupl.urlChave.trimmed();
        if (endereco.isEmpty() && d.VIVoNFe)
            endereco = d.VIVoNFe->GetURLConsultaNFCe(nfe->Ide.cUF, nfe->Ide.tpAmb, u"4.00"_s);
        add(u"</ce>"_s + C + u"<n>Consulte pela Chave de Acesso em</n>"_s);
        add(u"</ce>"_s + C + Wrap(esc(endereco), W));
        add(u"</ce>"_s + C + Wrap(chave(), W));
    }

    QString textoQr() const
    {
        // Follows the same order as the address in consulta(): the note's own text, then the
        // component, then empty.
        QString qr = nfe->infNFeSupl.qrCode.trimmed();
        if (qr.isEmpty() && d.VIVoNFe)
            qr = d.VIVoNFe->GetURLQRCode(*nfe);
        return qr;
    }

    QString blocoQr(const QString &qr) const
    {
        return u"<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>"_s +
               QString::number(p.ConfigQRCode.LarguraModulo()) + u"</qrcode_largura><qrcode>"_s + esc(qr) +
               u"</qrcode>"_s;
    }

    QString enderecoDoLugar(const QString &xLgr, const QString &nro, const QString &xCpl, const QString &xBairro,
                            const QString &xMun, const QString &uf) const
    {
        // A house number means nothing without its street, so it is dropped when the street is
        // blank.
        return juntarComEspaco({xLgr, xLgr.trimmed().isEmpty() ? QString() : nro, xCpl, xBairro, xMun, uf});
    }

    QStringList consumidor(int n) const
    {
        const auto &dest = nfe->Dest;
        const QString numero = dest.CNPJCPF.trimmed();
        // A foreign id takes precedence over CNPJCPF; only when both are blank is the consumer
        // shown as unidentified.
        if (dest.idEstrangeiro.trimmed().isEmpty() && numero.isEmpty())
            return {C + u"CONSUMIDOR NÃO IDENTIFICADO"_s};
        QString pessoa;
        if (!dest.idEstrangeiro.trimmed().isEmpty())
            pessoa = u"CONSUMIDOR - Id. Estrangeiro "_s + esc(dest.idEstrangeiro.trimmed());
        else if (numero.size() < 12)
            pessoa = u"CONSUMIDOR - CPF "_s + FormatarCPF(numero);
        else
            pessoa = u"CONSUMIDOR - CNPJ "_s + FormatarCNPJ(numero);
        QStringList l{u"</ce>"_s + C + u"<n>"_s + Wrap(pessoa, n) + u"</n> "_s,
                      Wrap(esc(dest.xNome.trimmed()), n)};
        const auto &e = dest.EnderDest;
        const QString endereco = enderecoDoLugar(e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF);
        if (!endereco.isEmpty())
            l << C + Wrap(esc(endereco), n);
        return l;
    }

    // The identification lines; `quebra` is what "|" becomes.
    QStringList identificacao(int n, const QString &quebra) const
    {
        // The "|" marks are turned into breaks or spaces before wrapping, so Wrap measures the
        // lines as they will print. Taking t by value lets replace work on a copy.
        auto linha = [&](const QString &prefixo, QString t) { return prefixo + Wrap(t.replace(u'|', quebra), n); };
        // The bold opened by the prefix given to linha further down is closed after the date, so
        // the copy label that may follow prints in normal weight.
        QString primeira = u"NFC-e nº "_s + numeroDoDocumento() + u" Série "_s +
                           zeros(nfe->Ide.serie, 3) + u'|' +
                           dataHora(vx::dfe::FusoHorario::NaUF(vx::dfe::CUFtoUF(nfe->Ide.cUF), nfe->Ide.dEmi)) + u"</n>"_s;
        // Which copy this is matters only for a note without authorisation, so the label is left
        // out once there is a protocol.
        if (protocolo().isEmpty())
            primeira += d.ViaConsumidor ? u"|Via Consumidor"_s : u"|Via Empresa"_s;
        QStringList l{linha(u"</ce>"_s + C + u"<n>"_s, primeira)};
        // An offline note without a protocol has nothing to show here. Other emission types print
        // the label even when the protocol is blank.
        const bool contingenciaSemProtocolo =
            nfe->Ide.tpEmis == nfe::TVIVoTipoEmissao::teOffLine && protocolo().isEmpty();
        if (!contingenciaSemProtocolo) {
            l << linha(C, u"<n>Protocolo de Autorização:</n>|"_s + protocolo());
            if (nfe->procNFe.dhRecbto.isValid())
                l << linha(C, u"<n>Data de Autorização</n>|"_s + dataHora(nfe->procNFe.dhRecbto));
        }
        l << u"</fn>"_s;
        return l;
    }

    QStringList fisco() const
    {
        QStringList l;
        if (!nfe->InfAdic.infAdFisco.trimmed().isEmpty())
            l << C + quebras(esc(nfe->InfAdic.infAdFisco.trimmed()));
        if (!nfe->procNFe.xMsg.trimmed().isEmpty())
            l << C + esc(nfe->procNFe.xMsg.trimmed());
        return l;
    }

    void qrcodeETextos()
    {
        const QString qr = textoQr();
        // Stacked form: consumer, identification, tax messages and notices over the full width,
        // with the QR code last. The notices appear here again after titulo(), this time padded
        // with blanks instead of "=".
        if (!(ladoALado && d.ImprimeQRCodeLateral)) {
            addBloco(consumidor(W));
            addBloco(identificacao(W, u" "_s));
            if (!fisco().isEmpty())
                addBloco(fisco());
            if (!mensagens(u' ').isEmpty())
                addBloco(mensagens(u' '));
            add(blocoQr(qr));
            return;
        }
        add(u" "_s);
        // The empty first part makes a blank line at the top of the right-hand column.
        const QStringList partes = QStringList{QString()} + consumidor(H) + identificacao(H, u"\n"_s) +
                                   fisco() + mensagens(QChar());
        // A part can itself hold several lines, so all are joined and split again; counting the
        // parts would make the region too short.
        const QStringList linhas = partes.join(u'\n').split(u'\n');
        const int alturaQr = TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(qr);
        // Both columns share one height, so the taller of text and QR code decides it.
        const int a = qMax(p.CalcularAlturaTexto(int(linhas.size())), alturaQr);
        // Centres the code in the left column, taking half its height as its width. For a height
        // of 300 that is (270 - 150) / 2 = 60, leaving a region 210 wide; from 540 up the margin
        // is 0.
        const int e = qMax(LarguraEsquerda - alturaQr / 2, 0) / 2;
        add(u"<mp>"_s + regiao(e, LarguraEsquerda - e, a) + blocoQr(qr));
        add(regiao(LarguraEsquerda, LarguraDireita, a) + linhas.join(u'\n') + u"</mp>"_s);
    }

    void informacoesAdicionais()
    {
        // The option governs only the contributor's named remarks. The general additional text
        // below prints whenever it is not blank.
        if (d.ImprimeInfContr)
            for (int i = 0; i < nfe->InfAdic.obsCont.Count(); ++i) {
                const auto &o = nfe->InfAdic.obsCont[i];
                add(C + quebras(esc(o.xCampo.trimmed() + u": "_s + o.xTexto.trimmed())));
            }
        if (!nfe->InfAdic.infCpl.trimmed().isEmpty())
            add(C + quebras(esc(nfe->InfAdic.infCpl)));
        const auto &ent = nfe->Entrega;
        // The street decides whether there is a delivery at all; without one the whole block is
        // left out.
        if (!ent.xLgr.trimmed().isEmpty()) {
            QStringList l{C + u"INFORMAÇÕES SOBRE A ENTREGA"_s};
            if (!ent.xNome.trimmed().isEmpty())
                l << Wrap(esc(ent.xNome.trimmed()), W);
            const QString endereco = enderecoDoLugar(ent.xLgr, ent.nro, ent.xCpl, ent.xBairro, ent.xMun, ent.UF);
            if (!endereco.isEmpty())
                l << C + Wrap(esc(endereco), W);
            addBloco(l);
        }
    }

    void tributos()
    {
        if (d.ImprimeTributos == TImprimeTributos::trbNenhum)
            return;
        // These three amounts come from the component, not from the note, and must be set for the
        // note being printed.
        const Currency soma = d.vTribFed + d.vTribEst + d.vTribMun;
        // If the separate amounts add up to nothing, the branch below still prints the note's own
        // tax total when it has one.
        if (d.ImprimeTributos == TImprimeTributos::trbSeparadamente && soma > Currency())
            add(C + Wrap(QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 "
                                        "Estadual R$ %3 Municipal R$ %4")
                             .arg(DinheiroExibido(soma), DinheiroExibido(d.vTribFed), DinheiroExibido(d.vTribEst), DinheiroExibido(d.vTribMun)),
                         W));
        else if (nfe->Total.ICMSTot.vTotTrib > Currency())
            add(C + Wrap(u"Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1"_s
                             .arg(DinheiroExibido(nfe->Total.ICMSTot.vTotTrib)),
                         W));
    }

    void rodape()
    {
        if (!d.Sistema.isEmpty())
            add(u"</ce>"_s + C + Wrap(d.Sistema, W));
        if (!d.Site.isEmpty())
            add(u"</ce>"_s + C + Wrap(d.Site, W));
        // One of the two closes the slip: a cut, or else a feed that brings the last lines out
        // where the paper can be torn.
        add(p.CortaPapel ? u"</corte>"_s : u"</pular_linhas>"_s);
    }
};

namespace {

TVIVoPosPrinter &exigirImpressora(TVIVoPosPrinter *p)
{
    if (!p)
        throw EPosPrinterException(u"Componente PosPrinter não associado"_s);
    return *p;
}

// A note given by the caller wins and then no component is needed. Otherwise the component's first
// note is used, with a different message for a missing component and for a missing note. The
// reference is not a copy, so the note must live until the print ends.
const TNFe &exigirNota(const TNFe *dada, IFonteDANFCe *fonte)
{
    if (dada)
        return *dada;
    if (!fonte)
        throw EPosPrinterException(u"Componente VIVoNFe não atribuído"_s);
    if (!fonte->PrimeiraNota())
        throw EPosPrinterException(u"XML da NFe não informado, obrigatório para o modelo ESCPOS"_s);
    return *fonte->PrimeiraNota();
}

// A print that fails after it began leaves nothing in the buffer, so the
// next print does not carry its lines. While the print is laid out the
// buffer is not flushed by its length: every copy must hold the whole print.
template<typename F>
void imprimirLimpandoNaFalha(TVIVoPosPrinter &p, F &&corpo)
{
    // The setting belongs to the printer component and outlives this print, so it is put back on
    // both ways out, success and exception.
    const int linhasBuffer = p.LinhasBuffer;
    p.LinhasBuffer = 0;
    try {
        corpo();
    } catch (...) {
        p.LinhasBuffer = linhasBuffer;
        // Cleared before the exception goes on, so a caller that catches it finds the buffer
        // empty.
        p.Buffer.Clear();
        throw;
    }
    p.LinhasBuffer = linhasBuffer;
}

} // namespace

template<typename F>
void TVIVoNFeDANFeESCPOS::imprimirNota(const TNFe *NFE, F &&corpo)
{
    // Printer and note are checked before Ativar, so a call that cannot print fails without
    // activating the printer. The layout runs afterwards, with the Impressao living only for this
    // print.
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    const TNFe &nota = exigirNota(NFE, VIVoNFe);
    p.Ativar();
    imprimirLimpandoNaFalha(p, [&] {
        Impressao i(*this, p);
        i.nfe = &nota;
        corpo(i, p, nota);
    });
}

void TVIVoNFeDANFeESCPOS::ImprimirDANFE(const TNFe *NFE)
{
    // A cancelled note prints the event slip instead, and that needs the component and its event
    // list even when NFE is given.
    if (Cancelada) {
        ImprimirDANFECancelado(NFE);
        return;
    }
    imprimirNota(NFE, [&](Impressao &i, TVIVoPosPrinter &p, const TNFe &) {
        i.cabecalho();
        i.titulo();
        if (ImprimeItens)
            i.itens();
        i.totais();
        i.pagamentos();
        i.consulta();
        i.qrcodeETextos();
        i.informacoesAdicionais();
        i.tributos();
        i.rodape();
        p.Imprimir(QString(), false, true, true, NumCopias);
    });
}

void TVIVoNFeDANFeESCPOS::ImprimirDANFEResumido(const TNFe *NFE)
{
    // The short form is the full print with the items switched off for the moment. The setting is
    // restored after an exception too, or later prints would lose their items.
    const bool antes = ImprimeItens;
    ImprimeItens = false;
    try {
        ImprimirDANFE(NFE);
    } catch (...) {
        ImprimeItens = antes;
        throw;
    }
    ImprimeItens = antes;
}

void TVIVoNFeDANFeESCPOS::ImprimirDANFECancelado(const TNFe *NFE) { ImprimirEVENTO(NFE); }

void TVIVoNFeDANFeESCPOS::ImprimirEVENTO(const TNFe *NFE)
{
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    const TNFe &nota = exigirNota(NFE, VIVoNFe);
    // The event comes from the component, so it is required here even when the caller supplies the
    // note.
    if (!VIVoNFe)
        throw EPosPrinterException(u"Componente VIVoNFe não atribuído"_s);
    if (!VIVoNFe->TemListaDeEventos())
        throw EPosPrinterException(u"Arquivo de Evento não informado!"_s);
    // May still be null, which is why the event parts below are tested; without it the header, the
    // consumer, the QR code and the protocol are printed.
    const TEventoDANFCe *ev = VIVoNFe->PrimeiroEvento();
    p.Ativar();
    imprimirLimpandoNaFalha(p, [&] {
        Impressao i(*this, p);
        i.nfe = &nota;
        const QString C = i.C;
        i.cabecalho();
        if (ev) {
            i.add(u"</fn></ce><n>Nota Fiscal para Consumidor Final</n>"_s);
            i.add(u"Número: "_s + i.numeroDoDocumento() + u" Série: "_s + zeros(nota.Ide.serie, 3));
            i.add(u"Emissão: "_s + dataHora(vx::dfe::FusoHorario::NaUF(vx::dfe::CUFtoUF(nota.Ide.cUF), nota.Ide.dEmi)) +
                  u"</n>"_s);
            if (nota.Total.ICMSTot.vNF > Currency())
                i.add(u"Valor Documento: R$ "_s + DinheiroExibido(nota.Total.ICMSTot.vNF) + u"</n>"_s);
            i.add(u" "_s);
            i.add(C + u"CHAVE ACESSO"_s);
            i.add(i.chave());
            i.add(u"</linha_simples>"_s);
            i.add(u"</fn><n>EVENTO</n>"_s);
            const QString chave = TextFold::digitsOnly(nota.infNFe.ID);
            // An event without an issuing body shows the first two digits of the access key, which
            // are the state's code. digitsOnly takes away the letters in front of the key first.
            const QString orgao = ev->cOrgao != 0 ? QString::number(ev->cOrgao) : chave.left(2);
            const bool producao = ev->tpAmb == nfe::TVIVoTipoAmbiente::taProducao;
            // The labels are padded to 11 columns, one more than the longest of them, so the
            // values line up. A longer label would be cut.
            i.add(u"</fn></ae>"_s + PadR(u"Evento:"_s, 11) + ev->tpEvento);
            i.add(PadR(u"Descrição:"_s, 11) + ev->descricao);
            i.add(PadR(u"Orgão:"_s, 11) + orgao);
            i.add(PadR(u"Ambiente:"_s, 11) +
                  (producao ? u"PRODUCAO"_s : u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s));
            i.add(PadR(u"Emissão:"_s, 11) + dataHora(ev->dhEvento));
            i.add(PadR(u"Sequencia:"_s, 11) + QString::number(ev->nSeqEvento));
            i.add(PadR(u"Versão:"_s, 11) + ev->verEvento);
            i.add(PadR(u"Status:"_s, 11) + esc(ev->xMotivo));
            i.add(PadR(u"Protocolo:"_s, 11) + ev->nProt);
            i.add(PadR(u"Registro:"_s, 11) + dataHora(ev->dhRegEvento));
            i.add(u"</linha_simples>"_s);
        }
        i.addBloco(i.consumidor(i.W));
        if (ev) {
            // Justification and correction exclude each other on the slip; the correction prints
            // only when there is no justification.
            if (!ev->xJust.trimmed().isEmpty()) {
                i.add(u"</linha_simples>"_s);
                i.add(u"</fn></ce><n>JUSTIFICATIVA</n>"_s);
                i.add(u"</fn></ae>"_s + esc(ev->xJust));
            } else if (!ev->xCorrecao.trimmed().isEmpty()) {
                i.add(u"</linha_simples>"_s);
                i.add(u"</fn></ce><n>CORREÇÃO</n>"_s);
                i.add(u"</fn></ae>"_s + esc(ev->xCorrecao));
            }
        }
        i.addBloco({u"</fn></linha_simples>"_s, u"</ce>Consulta via leitor de QR Code"_s,
                    i.blocoQr(i.textoQr()), C + u"Protocolo de Autorização"_s,
                    C + i.protocolo() + u' ' + dataHora(nota.procNFe.dhRecbto) + u"</fn>"_s,
                    u"</linha_simples>"_s});
        i.rodape();
        p.Imprimir(QString(), false, true, true, NumCopias);
    });
}

void TVIVoNFeDANFeESCPOS::ImprimirINUTILIZACAO(const TNFe *ANFe)
{
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    if (!VIVoNFe)
        throw EPosPrinterException(u"Componente VIVoNFe não atribuído"_s);
    const TInutilizacaoDANFCe *inut = VIVoNFe->Inutilizacao();
    if (!inut)
        throw EPosPrinterException(u"Objeto de inutilização não atribuído."_s);
    // The note is optional here. When it is null the issuer's header is left out, and the rest
    // reads the inut object and the component's settings, never i.nfe.
    const TNFe *nota = ANFe ? ANFe : VIVoNFe->PrimeiraNota();
    // As every other slip: a printer not yet active refused the print.
    p.Ativar();
    imprimirLimpandoNaFalha(p, [&] {
        Impressao i(*this, p);
        i.nfe = nota;
        i.add(u"</ce>"_s + i.C + u"<n>"_s +
              Wrap(u"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"_s, i.W) + u"</n>"_s);
        i.add(u"</ae> Não possui valor fiscal, simples representação do fato indicado abaixo."_s);
        i.add(u"CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"_s);
        i.add(u"</linha_simples>"_s);
        if (nota) {
            i.cabecalho();
            i.add(u"</linha_simples>"_s);
        }
        const bool producao = inut->tpAmb == nfe::TVIVoTipoAmbiente::taProducao;
        i.add(u"</fn></ce><n>INUTILIZAÇÃO</n>"_s);
        // The longest label has 17 characters, so 18 leaves one space before the values.
        i.add(u"</fn></ae>"_s + PadR(u"ÓRGÃO:"_s, 18) + QString::number(inut->cUF));
        i.add(PadR(u"AMBIENTE:"_s, 18) +
              (producao ? u"PRODUÇÃO"_s : u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s));
        i.add(PadR(u"ANO:"_s, 18) + QString::number(inut->ano));
        i.add(PadR(u"MODELO:"_s, 18) + QString::number(inut->modelo));
        i.add(PadR(u"SERIE:"_s, 18) + QString::number(inut->serie));
        i.add(PadR(u"NUM. INUTILIZADA:"_s, 18) + QString::number(inut->nNFIni) + u" a "_s +
              QString::number(inut->nNFFin));
        i.add(PadR(u"STATUS:"_s, 18) + QString::number(inut->cStat) + u" - "_s + esc(inut->xMotivo));
        i.add(PadR(u"NÚM. PROTOCOLO:"_s, 18) + inut->nProt + u' ' +
              (inut->dhRecbto.isValid() ? inut->dhRecbto.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString()));
        i.add(u"</linha_simples>"_s);
        if (!inut->xJust.isEmpty()) {
            i.add(u"</fn></ce><n>JUSTIFICATIVA</n>"_s);
            i.add(u"</fn></ae>"_s + esc(inut->xJust));
            i.add(u"</linha_simples>"_s);
        }
        i.rodape();
        p.Imprimir(QString(), false, true, true, NumCopias);
    });
}

void TVIVoNFeDANFeESCPOS::ImprimirCupomVerde(const QString &QRCode, const QString &MsgRodape, const TNFe *NFE)
{
    // Uses the QR text handed in by the caller, not the one in the note, and prints a single copy
    // whatever NumCopias says.
    imprimirNota(NFE, [&](Impressao &i, TVIVoPosPrinter &p, const TNFe &nota) {
        i.add(u"<n>"_s + TextFold::digitsOnly(nota.infNFe.ID) + u"</n>"_s);
        i.add(u" "_s);
        // Identification in half the width, split into physical lines so that they can be counted
        // for the region's height.
        const QStringList linhas = i.identificacao(i.H, u"\n"_s).join(u'\n').split(u'\n');
        const int a = p.CalcularAlturaTexto(int(linhas.size()));
        // The same centring as in qrcodeETextos, but worked out from the height of the text: 300
        // gives a margin of 60.
        const int e = qMax(LarguraEsquerda - a / 2, 0) / 2;
        i.add(u"<mp>"_s + i.regiao(e, LarguraEsquerda - e, a) + i.blocoQr(QRCode));
        i.add(i.regiao(LarguraEsquerda, LarguraDireita, a) + linhas.join(u'\n') + u"</mp>"_s);
        i.add(u"</ce>"_s + i.C + esc(MsgRodape));
        i.rodape();
        p.Imprimir(QString(), false, true, true, 1);
    });
}

// Prints the caller's own lines and needs no note. They go to the buffer unescaped, so tags in
// them take effect, and text that must print as written has to be escaped beforehand.
void TVIVoNFeDANFeESCPOS::ImprimirRelatorio(const QStringList &ATexto, int AVias, bool ACortaPapel, bool ALogo)
{
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    imprimirLimpandoNaFalha(p, [&] {
        p.Buffer.Add(u"</zera>"_s + (ALogo ? u"</logo>"_s : QString()) + u"</ae>"_s);
        for (const QString &linha : ATexto)
            p.Buffer.Add(linha);
        p.Buffer.Add(ACortaPapel ? u"</corte>"_s : u"</pular_linhas>"_s);
        p.Imprimir(QString(), true, true, true, AVias);
    });
}

} // namespace vx::devices
