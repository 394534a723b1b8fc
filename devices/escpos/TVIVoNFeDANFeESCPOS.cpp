#include "devices/escpos/TVIVoNFeDANFeESCPOS.h"

#include "devices/escpos/TVIVoPosPrinter.h"
#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/util/TextFold.h"

namespace vx::devices {

using nfe::TNFe;
using vx::Currency;

namespace {

constexpr int LarguraEsquerda = 270;  // page-mode dots of the left column (QR or logo)
constexpr int LarguraDireita = 325;   // page-mode dots of the right column
constexpr int AlturaMinimaCabecalho = 250;

const QString FormatoDataHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");

QString dinheiro(Currency v) { return v.toString(2); }
QString comSinal(Currency v, QChar sinal) { return sinal + v.toString(2); }
QString zeros(qint64 n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }
QString dataHora(const QDateTime &d) { return d.isValid() ? d.toString(FormatoDataHora) : QString(); }

// Text of the document: it prints as written.
QString esc(const QString &texto) { return EscaparTexto(texto); }
// The same, keeping the line breaks that the layout put in.
QString escLinhas(const QString &texto)
{
    QStringList linhas = texto.split(u'\n');
    for (QString &l : linhas)
        l = EscaparTexto(l);
    return linhas.join(u'\n');
}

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
    const QString d = TextFold::zeroFill(TextFold::digitsOnly(cnpj), 14);
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString FormatarCPF(const QString &cpf)
{
    const QString d = TextFold::zeroFill(TextFold::digitsOnly(cpf), 11);
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString FormatarIE(const QString &ie, const QString &uf)
{
    const QString digitos = TextFold::digitsOnly(ie);
    if (digitos.isEmpty())
        return ie.trimmed();
    // The masks of the states' registrations; "9" stands for a digit.
    static const QList<QPair<const char *, const char *>> mascaras{
        {"AC", "99.999.999/999-99"}, {"AL", "999999999"},       {"AP", "999999999"},      {"AM", "99.999.999-9"},
        {"BA", "999999-99"},         {"BA", "9999999-99"},      {"CE", "99999999-9"},     {"DF", "99999999999-99"},
        {"ES", "999.999.99-9"},      {"GO", "99.999.999-9"},    {"MA", "999999999"},      {"MT", "9999999999-9"},
        {"MS", "999999999"},         {"MG", "999.999.999/9999"}, {"PA", "99-999999-9"},   {"PB", "99999999-9"},
        {"PR", "99999999-99"},       {"PE", "9999999-99"},      {"PI", "999999999"},      {"RJ", "99.999.99-9"},
        {"RN", "99.999.999-9"},      {"RN", "99.9.999.999-9"},  {"RS", "999/9999999"},    {"RO", "9999999999999-9"},
        {"RR", "99999999-9"},        {"SC", "999.999.999"},     {"SP", "999.999.999.999"}, {"SE", "99999999-9"},
        {"TO", "99999999999"}};
    for (const auto &[estado, mascara] : mascaras) {
        if (uf.trimmed().toUpper() != QLatin1String(estado))
            continue;
        const QString m = QString::fromLatin1(mascara);
        if (m.count(u'9') != digitos.size())
            continue;
        QString r;
        int k = 0;
        for (QChar c : m)
            r += c == u'9' ? digitos[k++] : c;
        return r;
    }
    return ie.trimmed();
}

QString FormatarFone(const QString &fone)
{
    const QString d = TextFold::digitsOnly(fone);
    switch (d.size()) {
    case 8: return d.left(4) + u'-' + d.mid(4);
    case 9: return d.left(5) + u'-' + d.mid(5);
    case 10: return u'(' + d.left(2) + u')' + d.mid(2, 4) + u'-' + d.mid(6);
    case 11: return u'(' + d.left(2) + u')' + d.mid(2, 5) + u'-' + d.mid(7);
    default: return fone.trimmed();
    }
}

QString TVIVoNFeDANFeESCPOS::Wrap(const QString &texto, int n)
{
    if (n <= 0)
        return texto;
    QStringList saida;
    for (QString resto : texto.split(u'\n')) {
        if (resto.isEmpty()) {
            saida << QString();
            continue;
        }
        while (resto.size() > n) {
            qsizetype corte = resto.lastIndexOf(u' ', n);
            if (corte <= 0)
                corte = n;
            saida << resto.left(corte).trimmed();
            resto = resto.mid(corte);
            while (resto.startsWith(u' '))
                resto.remove(0, 1);
        }
        if (!resto.isEmpty() || saida.isEmpty())
            saida << resto;
    }
    return saida.join(u'\n');
}

QString TVIVoNFeDANFeESCPOS::Spread(const QString &texto, int n)
{
    QString t = texto.left(n);
    if (!t.contains(u'|'))
        return t.leftJustified(n, u' ');
    t = t.trimmed();
    const QStringList partes = t.split(u'|');
    const int k = int(partes.size()) - 1;
    int ocupado = 0;
    for (const QString &p : partes)
        ocupado += int(p.size());
    const int folga = qMax(0, n - ocupado);
    QString r = partes.first();
    for (int i = 1; i <= k; ++i) {
        const int extra = (i - 1) >= k - folga % k ? 1 : 0;
        r += QString(folga / k + extra, u' ') + partes[i];
    }
    return r;
}

QString TVIVoNFeDANFeESCPOS::PadR(const QString &texto, int n) { return texto.left(n).leftJustified(n, u' '); }
QString TVIVoNFeDANFeESCPOS::PadL(const QString &texto, int n) { return texto.left(n).rightJustified(n, u' '); }

QString TVIVoNFeDANFeESCPOS::Centre(const QString &texto, int n, QChar ch)
{
    const QString t = texto.left(n);
    return (QString((n - int(t.size())) / 2, ch) + t).leftJustified(n, ch);
}

void TVIVoNFeDANFeESCPOS::setImprimeEmUmaLinha(bool v)
{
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
    if (!forcarDecimais && valor.raw() % Currency::Scale == 0)
        return valor.toString(0);
    return valor.toString(qBound(0, CasasDecimaisQCom, 4));
}

QString TVIVoNFeDANFeESCPOS::FormatarValorUnitario(const QString &valorDecimal) const
{
    const auto d = nfe::Decimal::parse(valorDecimal).value_or(nfe::Decimal());
    const int casas = qBound(0, CasasDecimaisVUnCom, 10);
    // Comma decimal and dot thousands, as money prints.
    QString t = d.toString(casas);
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    QString inteira = t.section(u'.', 0, 0);
    const QString fracao = t.section(u'.', 1);
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteira + (casas > 0 ? u',' + fracao : QString());
}

QString TVIVoNFeDANFeESCPOS::ManterCodigo(const QString &cEAN, const QString &cProd) const
{
    const QString ean = cEAN.trimmed();
    if (ImprimeCodigoEan && !ean.isEmpty() && ean.toUpper() != QLatin1String("SEM GTIN"))
        return ean;
    return cProd.trimmed();
}

QString TVIVoNFeDANFeESCPOS::CaractereQuebraDeLinha() const
{
    return VIVoNFe ? VIVoNFe->QuebraDeLinha() : QStringLiteral("|");
}

QString TVIVoNFeDANFeESCPOS::ManterXProd(const TNFe &nfe, int item) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return {};
    const auto &det = nfe.Det[item];
    const QString separador = QuebraLinhaEmDetalhamentos ? QStringLiteral("\n") : QStringLiteral(" - ");
    QString r = det.Prod.xProd;
    if (ExibeInforAdicProduto == TExibeInforAdicProduto::infDescricao && !det.infAdProd.isEmpty()) {
        QString adicional = det.infAdProd;
        adicional.replace(CaractereQuebraDeLinha(), separador, Qt::CaseInsensitive);
        r += separador + adicional;
    }
    if (ImprimeXPedNItemPed && (!det.Prod.xPed.isEmpty() || !det.Prod.nItemPed.isEmpty()))
        r += separador + QStringLiteral("N.Pedido = ") + det.Prod.xPed + QStringLiteral("  N.Item = ") + det.Prod.nItemPed;
    return r;
}

Currency TVIVoNFeDANFeESCPOS::CalcularValorDescontoItem(const TNFe &nfe, int item) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return {};
    const auto &det = nfe.Det[item];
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
    return p.vProd - CalcularValorDescontoItem(nfe, item) + p.vOutro + p.vFrete + p.vSeg;
}

QString TVIVoNFeDANFeESCPOS::ManterDescricaoPagamentos(const nfe::TpagCollectionItem &pag) const
{
    QString r;
    if (DescricaoPagamentos & icaTipo)
        r += nfe::FormaPagamentoToDescricao(pag.tPag, pag.xPag) + u' ';
    if ((DescricaoPagamentos & icaBandeira) && pag.tBand <= nfe::TpcnBandeiraCartao::bcOutros)
        r += nfe::BandeiraCartaoToDescStr(pag.tBand) + u' ';
    if ((DescricaoPagamentos & icaAutorizacao) && !pag.cAut.trimmed().isEmpty())
        r += QStringLiteral("- Aut: ") + pag.cAut.trimmed();
    return r;
}

// ------------------------------------------------------------------ one print

class TVIVoNFeDANFeESCPOS::Impressao
{
public:
    Impressao(TVIVoNFeDANFeESCPOS &d, TVIVoPosPrinter &p) : d(d), p(p)
    {
        W = d.SuportaCondensado ? p.ColunasFonteCondensada() : p.ColunasFonteNormal;
        H = W / 2;
        C = d.SuportaCondensado ? QStringLiteral("<c>") : QString();
        ladoALado = d.SuportaCondensado && p.Colunas() >= 48 && !p.TagsNaoSuportadas().contains(QStringLiteral("<mp>"));
    }

    TVIVoNFeDANFeESCPOS &d;
    TVIVoPosPrinter &p;
    const TNFe *nfe = nullptr;
    int W = 48;
    int H = 24;
    QString C;
    bool ladoALado = false;

    void add(const QString &entrada) { p.Buffer.Add(entrada); }
    // A block: its lines joined by line breaks, ending with one.
    void addBloco(const QStringList &linhas) { add(linhas.join(u'\n') + u'\n'); }

    QString regiao(int esquerda, int largura, int altura) const
    {
        return p.ConfigurarRegiaoModoPagina(esquerda, 0, altura, largura, TVIVoPosDirecao::dirEsquerdaParaDireita);
    }

    QString quebras(const QString &texto) const
    {
        QString t = texto;
        return t.replace(d.CaractereQuebraDeLinha(), QStringLiteral("\n"));
    }

    QString protocolo() const { return nfe->procNFe.nProt.trimmed(); }

    QString numeroDoDocumento() const
    {
        return d.FormatarNumeroDocumento ? zeros(nfe->Ide.nNF, 9) : QString::number(nfe->Ide.nNF);
    }

    QString chave() const { return nfe::FormatarChaveAcesso(nfe->infNFe.ID); }

    QString logo() const
    {
        return p.ValidaLogoBmp(d.Logo) ? QStringLiteral("<bmp>") + d.Logo + QStringLiteral("</bmp>")
                                       : QStringLiteral("</lf></logo>");
    }

    QString enderecoDoEmitente() const
    {
        const auto &e = nfe->Emit.EnderEmit;
        const QString cep = e.CEP > 0 ? QStringLiteral("%1-%2").arg(zeros(e.CEP / 1000, 5), zeros(e.CEP % 1000, 3))
                                      : QString();
        return esc(e.xLgr.trimmed() + QStringLiteral(", ") + e.nro.trimmed() + u' ' + e.xCpl.trimmed() + u' ' +
                   e.xBairro.trimmed() + u' ' + e.xMun.trimmed() + u'-' + e.UF.trimmed() + u' ' + cep);
    }

    void cabecalho()
    {
        const auto &e = nfe->Emit;
        const QString ie = FormatarIE(e.IE, e.EnderEmit.UF);
        const QString fone = e.EnderEmit.fone.trimmed();
        if (!(ladoALado && d.ImprimeLogoLateral)) {
            add(QStringLiteral("</zera></ce>") + logo());
            if (d.ImprimeNomeFantasia && !e.xFant.trimmed().isEmpty())
                add(QStringLiteral("</ce>") + C + QStringLiteral("<n>") + esc(e.xFant.trimmed()) + QStringLiteral("</n>"));
            add(QStringLiteral("</ce>") + C +
                Wrap(QStringLiteral("CNPJ: ") + FormatarCNPJ(e.CNPJCPF) + QStringLiteral(" <n>") + esc(e.xNome.trimmed()) +
                         QStringLiteral("</n>"),
                     W));
            add(C + Wrap(enderecoDoEmitente(), W));
            if (fone.isEmpty())
                add(QStringLiteral("</ce></fn>") + C + QStringLiteral("I.E.: ") + ie);
            else
                add(QStringLiteral("</ce></fn>") + C +
                    Wrap(QStringLiteral("Fone:<n>") + FormatarFone(fone) + QStringLiteral("</n> I.E.:") + ie, W));
            return;
        }
        QStringList b;
        if (d.ImprimeNomeFantasia && !e.xFant.trimmed().isEmpty())
            b << Wrap(QStringLiteral("<n>") + esc(e.xFant.trimmed()) + QStringLiteral(" </n>"), H);
        b << Wrap(QStringLiteral("<n>") + esc(e.xNome.trimmed()) + QStringLiteral("</n>") + QStringLiteral(" CNPJ:") +
                      FormatarCNPJ(e.CNPJCPF) + QStringLiteral(" IE:") + ie,
                  H);
        const auto &en = e.EnderEmit;
        QString endereco = en.xLgr.trimmed();
        if (!en.nro.trimmed().isEmpty())
            endereco += QStringLiteral(", ") + en.nro.trimmed();
        endereco += u' ';
        if (!en.xCpl.trimmed().isEmpty())
            endereco += en.xCpl.trimmed() + u' ';
        if (!en.xBairro.trimmed().isEmpty())
            endereco += en.xBairro.trimmed() + u' ';
        endereco = esc(endereco + en.xMun.trimmed() + u'-' + en.UF.trimmed());
        if (!fone.isEmpty())
            endereco += QStringLiteral(" <n>") + FormatarFone(fone) + QStringLiteral("</n>");
        b << Wrap(endereco.trimmed(), H);
        const QString texto = C + b.join(u'\n');
        const int a = qMax(p.CalcularAlturaTexto(int(texto.count(u'\n')) + 1), AlturaMinimaCabecalho);
        add(QStringLiteral("</zera><mp>") + regiao(0, LarguraEsquerda, a));
        add(logo());
        add(regiao(LarguraEsquerda, LarguraDireita, a) + texto + QStringLiteral("</mp>"));
    }

    // Homologation and contingency notices; `preenchimento` null is the side-by-side form.
    QStringList mensagens(QChar preenchimento) const
    {
        const bool lado = preenchimento.isNull();
        QStringList l;
        if (nfe->Ide.tpAmb == nfe::TVIVoTipoAmbiente::taHomologacao)
            l << QStringLiteral("</ce>") + C + QStringLiteral("<n>") +
                     Wrap(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), lado ? H : W) +
                     QStringLiteral("</n>");
        if (nfe->Ide.tpEmis != nfe::TVIVoTipoEmissao::teNormal && protocolo().isEmpty()) {
            const QString t = QStringLiteral("EMITIDA EM CONTINGÊNCIA");
            if (lado)
                l << QStringLiteral("</ce></fn><n>") + Wrap(t, p.ColunasFonteNormal / 2) + QStringLiteral("</n>");
            else if (p.ColunasFonteNormal < 46)
                l << QStringLiteral("</ce></fn><n>") + Wrap(t, p.ColunasFonteNormal) + QStringLiteral("</n>");
            else
                l << QStringLiteral("</ce></fn><e><n>") + Wrap(t, p.ColunasFonteExpandida()) + QStringLiteral("</n></e>");
            if (lado)
                l << QStringLiteral("</ce>") + C + QStringLiteral("<n>Pendente de autorização</n>");
            else
                l << C + QStringLiteral("<n>") + Centre(QStringLiteral(" Pendente de autorização "), W, preenchimento) +
                         QStringLiteral("</n>");
        }
        return l;
    }

    void titulo()
    {
        add(QStringLiteral("</ce>") + C + QStringLiteral("<n>") +
            Wrap(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), W) + QStringLiteral("</n>"));
        const QStringList m = mensagens(u'=');
        if (!m.isEmpty())
            addBloco(m);
    }

    void itens()
    {
        add(QStringLiteral("</ae>") + C + Spread(QStringLiteral("#|Código|Descrição|Qtde|Un|Valor unit.|Valor total"), W));
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            const auto &det = nfe->Det[i];
            const auto &pr = det.Prod;
            const QString n = zeros(pr.nItem, 3);
            const QString k = esc(d.ManterCodigo(pr.cEAN, pr.cProd));
            const QString desc = escLinhas(d.ManterXProd(*nfe, i));
            const QString q = d.FormatarQuantidade(pr.qCom);
            const QString u = esc(pr.uCom.trimmed());
            const QString v = d.FormatarValorUnitario(pr.vUnCom.toPlainString());
            const QString t = dinheiro(pr.vProd);
            if (d.ImprimeEmUmaLinha()) {
                const QString marca = QStringLiteral("[DesProd]");
                QString linha = n + u' ' + k + u' ' + marca + u' ' + q + u' ' + u + QStringLiteral(" X ") + v + u' ' + t;
                const int espaco = W - int(linha.size() - marca.size());
                const int recuo = int(linha.indexOf(marca));
                const QString primeira = desc.section(u'\n', 0, 0);
                linha.replace(marca, espaco > 0 ? PadR(primeira, espaco) : QString());
                const QStringList resto = desc.contains(u'\n') ? desc.section(u'\n', 1).split(u'\n') : QStringList();
                for (const QString &r : resto)
                    linha += u'\n' + QString(recuo, u' ') + r;
                add(QStringLiteral("</ae>") + C + linha);
            } else {
                add(QStringLiteral("</ae>") + C + n + u' ' + k + u' ' + desc);
                const QString s = W < 48 ? q + u'|' + u + QStringLiteral(" X ") + v + u'|' + t
                                         : PadR(q, 15) + u' ' + PadR(u, 6) + QStringLiteral(" X ") + PadR(v, 13) + u'|' + t;
                add(QStringLiteral("</ae>") + C + Spread(s, W));
            }
            if (d.ImprimeDescAcrescItem) {
                const QString liquido = dinheiro(d.CalcularValorLiquidoItem(*nfe, i));
                const Currency desconto = d.CalcularValorDescontoItem(*nfe, i);
                const Currency acrescimo = pr.vSeg + pr.vOutro;
                if (desconto > Currency())
                    add(QStringLiteral("</ae>") + C +
                        Spread(QStringLiteral("Desconto ") + PadL(comSinal(desconto, u'-'), 15) +
                                   (pr.vFrete + acrescimo > Currency() ? QString() : u'|' + liquido),
                               W));
                if (pr.vFrete > Currency())
                    add(QStringLiteral("</ae>") + C +
                        Spread(QStringLiteral("Frete ") + PadL(comSinal(pr.vFrete, u'+'), 15) +
                                   (acrescimo > Currency() ? QString() : u'|' + liquido),
                               W));
                if (acrescimo > Currency())
                    add(QStringLiteral("</ae>") + C +
                        Spread(QStringLiteral("Acréscimo ") + PadL(comSinal(acrescimo, u'+'), 15) + u'|' + liquido, W));
            }
            if (d.ExibeInforAdicProduto == TExibeInforAdicProduto::infSeparadamente && !det.infAdProd.trimmed().isEmpty())
                add(C + esc(det.infAdProd));
        }
    }

    void totais()
    {
        const auto &t = nfe->Total.ICMSTot;
        const bool largo = W >= 46;
        const QString abre = largo ? QStringLiteral("<e>") : QString();
        const QString fecha = largo ? QStringLiteral("</e>") : QString();
        const int divisor = largo ? 2 : 1;
        const QString s = d.ImprimeDescAcrescItem ? QStringLiteral(" total") : QString();
        const bool ajustes = t.vDesc > Currency() || (t.vICMSDeson > Currency() && d.ExibeICMSDesoneradoComoDesconto) ||
                             t.vOutro + t.vFrete + t.vSeg > Currency();
        add(C + Spread(QStringLiteral("Qtde. total de itens|") + zeros(nfe->Det.Count(), 3), W));
        const QString valorTotal = QStringLiteral("Valor total R$|") + dinheiro(t.vProd + nfe->Total.ISSQNtot.vServ);
        if (ajustes)
            add(C + Spread(valorTotal, W));
        else
            add(QStringLiteral("</ae>") + C + abre + Spread(valorTotal, W / divisor) + fecha);
        const Currency desconto = d.CalcularValorDescontoTotal(*nfe);
        if (desconto > Currency())
            add(C + Spread(QStringLiteral("Desconto") + s + u'|' + comSinal(desconto, u'-'), W));
        if (t.vOutro + t.vSeg > Currency())
            add(C + Spread(QStringLiteral("Acréscimo") + s + u'|' + comSinal(t.vOutro + t.vSeg, u'+'), W));
        if (t.vFrete > Currency())
            add(C + Spread(QStringLiteral("Frete") + s + u'|' + comSinal(t.vFrete, u'+'), W));
        if (ajustes)
            add(QStringLiteral("</ae>") + C + abre +
                Spread(QStringLiteral("Valor a Pagar R$|") + dinheiro(t.vNF), W / divisor) + fecha);
    }

    void pagamentos()
    {
        add(C + Spread(QStringLiteral("FORMA DE PAGAMENTO | VALOR PAGO R$"), W));
        for (int i = 0; i < nfe->pag.Count(); ++i)
            add(C + Spread(esc(d.ManterDescricaoPagamentos(nfe->pag[i])) + u'|' + dinheiro(nfe->pag[i].vPag), W));
        const Currency troco = nfe->pag.vTroco > Currency() ? nfe->pag.vTroco : d.vTroco;
        if (troco > Currency())
            add(C + Spread(QStringLiteral("Troco R$|") + dinheiro(troco), W));
    }

    void consulta()
    {
        QString endereco = nfe->infNFeSupl.urlChave.trimmed();
        if (endereco.isEmpty() && d.VIVoNFe)
            endereco = d.VIVoNFe->GetURLConsultaNFCe(nfe->Ide.cUF, nfe->Ide.tpAmb, QStringLiteral("4.00"));
        add(QStringLiteral("</ce>") + C + QStringLiteral("<n>Consulte pela Chave de Acesso em</n>"));
        add(QStringLiteral("</ce>") + C + Wrap(esc(endereco), W));
        add(QStringLiteral("</ce>") + C + Wrap(chave(), W));
    }

    QString textoQr() const
    {
        QString qr = nfe->infNFeSupl.qrCode.trimmed();
        if (qr.isEmpty() && d.VIVoNFe)
            qr = d.VIVoNFe->GetURLQRCode(*nfe);
        return qr;
    }

    QString blocoQr(const QString &qr) const
    {
        return QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>") +
               QString::number(p.ConfigQRCode.LarguraModulo()) + QStringLiteral("</qrcode_largura><qrcode>") + esc(qr) +
               QStringLiteral("</qrcode>");
    }

    QString enderecoDoLugar(const QString &xLgr, const QString &nro, const QString &xCpl, const QString &xBairro,
                            const QString &xMun, const QString &uf) const
    {
        return juntarComEspaco({xLgr, xLgr.trimmed().isEmpty() ? QString() : nro, xCpl, xBairro, xMun, uf});
    }

    QStringList consumidor(int n) const
    {
        const auto &dest = nfe->Dest;
        const QString numero = dest.CNPJCPF.trimmed();
        if (dest.idEstrangeiro.trimmed().isEmpty() && numero.isEmpty())
            return {C + QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")};
        QString pessoa;
        if (!dest.idEstrangeiro.trimmed().isEmpty())
            pessoa = QStringLiteral("CONSUMIDOR - Id. Estrangeiro ") + esc(dest.idEstrangeiro.trimmed());
        else if (numero.size() < 12)
            pessoa = QStringLiteral("CONSUMIDOR - CPF ") + FormatarCPF(numero);
        else
            pessoa = QStringLiteral("CONSUMIDOR - CNPJ ") + FormatarCNPJ(numero);
        QStringList l{QStringLiteral("</ce>") + C + QStringLiteral("<n>") + Wrap(pessoa, n) + QStringLiteral("</n> "),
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
        auto linha = [&](const QString &prefixo, QString t) { return prefixo + Wrap(t.replace(u'|', quebra), n); };
        QString primeira = QStringLiteral("NFC-e nº ") + numeroDoDocumento() + QStringLiteral(" Série ") +
                           zeros(nfe->Ide.serie, 3) + u'|' + dataHora(nfe->Ide.dEmi) + QStringLiteral("</n>");
        if (protocolo().isEmpty())
            primeira += d.ViaConsumidor ? QStringLiteral("|Via Consumidor") : QStringLiteral("|Via Empresa");
        QStringList l{linha(QStringLiteral("</ce>") + C + QStringLiteral("<n>"), primeira)};
        const bool contingenciaSemProtocolo =
            nfe->Ide.tpEmis == nfe::TVIVoTipoEmissao::teOffLine && protocolo().isEmpty();
        if (!contingenciaSemProtocolo) {
            l << linha(C, QStringLiteral("<n>Protocolo de Autorização:</n>|") + protocolo());
            if (nfe->procNFe.dhRecbto.isValid())
                l << linha(C, QStringLiteral("<n>Data de Autorização</n>|") + dataHora(nfe->procNFe.dhRecbto));
        }
        l << QStringLiteral("</fn>");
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
        if (!(ladoALado && d.ImprimeQRCodeLateral)) {
            addBloco(consumidor(W));
            addBloco(identificacao(W, QStringLiteral(" ")));
            if (!fisco().isEmpty())
                addBloco(fisco());
            if (!mensagens(u' ').isEmpty())
                addBloco(mensagens(u' '));
            add(blocoQr(qr));
            return;
        }
        add(QStringLiteral(" "));
        const QStringList partes = QStringList{QString()} + consumidor(H) + identificacao(H, QStringLiteral("\n")) +
                                   fisco() + mensagens(QChar());
        const QStringList linhas = partes.join(u'\n').split(u'\n');
        const int alturaQr = TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(qr);
        const int a = qMax(p.CalcularAlturaTexto(int(linhas.size())), alturaQr);
        const int e = qMax(LarguraEsquerda - alturaQr / 2, 0) / 2;
        add(QStringLiteral("<mp>") + regiao(e, LarguraEsquerda - e, a) + blocoQr(qr));
        add(regiao(LarguraEsquerda, LarguraDireita, a) + linhas.join(u'\n') + QStringLiteral("</mp>"));
    }

    void informacoesAdicionais()
    {
        if (d.ImprimeInfContr)
            for (int i = 0; i < nfe->InfAdic.obsCont.Count(); ++i) {
                const auto &o = nfe->InfAdic.obsCont[i];
                add(C + quebras(esc(o.xCampo.trimmed() + QStringLiteral(": ") + o.xTexto.trimmed())));
            }
        if (!nfe->InfAdic.infCpl.trimmed().isEmpty())
            add(C + quebras(esc(nfe->InfAdic.infCpl)));
        const auto &ent = nfe->Entrega;
        if (!ent.xLgr.trimmed().isEmpty()) {
            QStringList l{C + QStringLiteral("INFORMAÇÕES SOBRE A ENTREGA")};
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
        const Currency soma = d.vTribFed + d.vTribEst + d.vTribMun;
        if (d.ImprimeTributos == TImprimeTributos::trbSeparadamente && soma > Currency())
            add(C + Wrap(QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 "
                                        "Estadual R$ %3 Municipal R$ %4")
                             .arg(dinheiro(soma), dinheiro(d.vTribFed), dinheiro(d.vTribEst), dinheiro(d.vTribMun)),
                         W));
        else if (nfe->Total.ICMSTot.vTotTrib > Currency())
            add(C + Wrap(QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1")
                             .arg(dinheiro(nfe->Total.ICMSTot.vTotTrib)),
                         W));
    }

    void rodape()
    {
        if (!d.Sistema.isEmpty())
            add(QStringLiteral("</ce>") + C + Wrap(d.Sistema, W));
        if (!d.Site.isEmpty())
            add(QStringLiteral("</ce>") + C + Wrap(d.Site, W));
        add(p.CortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
    }
};

namespace {

TVIVoPosPrinter &exigirImpressora(TVIVoPosPrinter *p)
{
    if (!p)
        throw EPosPrinterException(QStringLiteral("Componente PosPrinter não associado"));
    return *p;
}

const TNFe &exigirNota(const TNFe *dada, IFonteDANFCe *fonte)
{
    if (dada)
        return *dada;
    if (!fonte)
        throw EPosPrinterException(QStringLiteral("Componente VIVoNFe não atribuído"));
    if (!fonte->PrimeiraNota())
        throw EPosPrinterException(QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    return *fonte->PrimeiraNota();
}

// A print that fails after it began leaves nothing in the buffer, so the
// next print does not carry its lines. While the print is laid out the
// buffer is not flushed by its length: every copy must hold the whole print.
template<typename F>
void imprimirLimpandoNaFalha(TVIVoPosPrinter &p, F &&corpo)
{
    const int linhasBuffer = p.LinhasBuffer;
    p.LinhasBuffer = 0;
    try {
        corpo();
    } catch (...) {
        p.LinhasBuffer = linhasBuffer;
        p.Buffer.Clear();
        throw;
    }
    p.LinhasBuffer = linhasBuffer;
}

} // namespace

void TVIVoNFeDANFeESCPOS::ImprimirDANFE(const TNFe *NFE)
{
    if (Cancelada) {
        ImprimirDANFECancelado(NFE);
        return;
    }
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    const TNFe &nota = exigirNota(NFE, VIVoNFe);
    p.Ativar();
    imprimirLimpandoNaFalha(p, [&] {
        Impressao i(*this, p);
        i.nfe = &nota;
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
    if (!VIVoNFe)
        throw EPosPrinterException(QStringLiteral("Componente VIVoNFe não atribuído"));
    if (!VIVoNFe->TemListaDeEventos())
        throw EPosPrinterException(QStringLiteral("Arquivo de Evento não informado!"));
    const TEventoDANFCe *ev = VIVoNFe->PrimeiroEvento();
    p.Ativar();
    imprimirLimpandoNaFalha(p, [&] {
        Impressao i(*this, p);
        i.nfe = &nota;
        const QString C = i.C;
        i.cabecalho();
        if (ev) {
            i.add(QStringLiteral("</fn></ce><n>Nota Fiscal para Consumidor Final</n>"));
            i.add(QStringLiteral("Número: ") + i.numeroDoDocumento() + QStringLiteral(" Série: ") + zeros(nota.Ide.serie, 3));
            i.add(QStringLiteral("Emissão: ") + dataHora(nota.Ide.dEmi) + QStringLiteral("</n>"));
            if (nota.Total.ICMSTot.vNF > Currency())
                i.add(QStringLiteral("Valor Documento: R$ ") + dinheiro(nota.Total.ICMSTot.vNF) + QStringLiteral("</n>"));
            i.add(QStringLiteral(" "));
            i.add(C + QStringLiteral("CHAVE ACESSO"));
            i.add(i.chave());
            i.add(QStringLiteral("</linha_simples>"));
            i.add(QStringLiteral("</fn><n>EVENTO</n>"));
            const QString chave = TextFold::digitsOnly(nota.infNFe.ID);
            const QString orgao = ev->cOrgao != 0 ? QString::number(ev->cOrgao) : chave.left(2);
            const bool producao = ev->tpAmb == nfe::TVIVoTipoAmbiente::taProducao;
            i.add(QStringLiteral("</fn></ae>") + PadR(QStringLiteral("Evento:"), 11) + ev->tpEvento);
            i.add(PadR(QStringLiteral("Descrição:"), 11) + ev->descricao);
            i.add(PadR(QStringLiteral("Orgão:"), 11) + orgao);
            i.add(PadR(QStringLiteral("Ambiente:"), 11) +
                  (producao ? QStringLiteral("PRODUCAO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
            i.add(PadR(QStringLiteral("Emissão:"), 11) + dataHora(ev->dhEvento));
            i.add(PadR(QStringLiteral("Sequencia:"), 11) + QString::number(ev->nSeqEvento));
            i.add(PadR(QStringLiteral("Versão:"), 11) + ev->verEvento);
            i.add(PadR(QStringLiteral("Status:"), 11) + esc(ev->xMotivo));
            i.add(PadR(QStringLiteral("Protocolo:"), 11) + ev->nProt);
            i.add(PadR(QStringLiteral("Registro:"), 11) + dataHora(ev->dhRegEvento));
            i.add(QStringLiteral("</linha_simples>"));
        }
        i.addBloco(i.consumidor(i.W));
        if (ev) {
            if (!ev->xJust.trimmed().isEmpty()) {
                i.add(QStringLiteral("</linha_simples>"));
                i.add(QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>"));
                i.add(QStringLiteral("</fn></ae>") + esc(ev->xJust));
            } else if (!ev->xCorrecao.trimmed().isEmpty()) {
                i.add(QStringLiteral("</linha_simples>"));
                i.add(QStringLiteral("</fn></ce><n>CORREÇÃO</n>"));
                i.add(QStringLiteral("</fn></ae>") + esc(ev->xCorrecao));
            }
        }
        i.addBloco({QStringLiteral("</fn></linha_simples>"), QStringLiteral("</ce>Consulta via leitor de QR Code"),
                    i.blocoQr(i.textoQr()), C + QStringLiteral("Protocolo de Autorização"),
                    C + i.protocolo() + u' ' + dataHora(nota.procNFe.dhRecbto) + QStringLiteral("</fn>"),
                    QStringLiteral("</linha_simples>")});
        i.rodape();
        p.Imprimir(QString(), false, true, true, NumCopias);
    });
}

void TVIVoNFeDANFeESCPOS::ImprimirINUTILIZACAO(const TNFe *ANFe)
{
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    if (!VIVoNFe)
        throw EPosPrinterException(QStringLiteral("Componente VIVoNFe não atribuído"));
    const TInutilizacaoDANFCe *inut = VIVoNFe->Inutilizacao();
    if (!inut)
        throw EPosPrinterException(QStringLiteral("Objeto de inutilização não atribuído."));
    const TNFe *nota = ANFe ? ANFe : VIVoNFe->PrimeiraNota();
    imprimirLimpandoNaFalha(p, [&] {
        Impressao i(*this, p);
        i.nfe = nota;
        i.add(QStringLiteral("</ce>") + i.C + QStringLiteral("<n>") +
              Wrap(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"), i.W) + QStringLiteral("</n>"));
        i.add(QStringLiteral("</ae> Não possui valor fiscal, simples representação do fato indicado abaixo."));
        i.add(QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"));
        i.add(QStringLiteral("</linha_simples>"));
        if (nota) {
            i.cabecalho();
            i.add(QStringLiteral("</linha_simples>"));
        }
        const bool producao = inut->tpAmb == nfe::TVIVoTipoAmbiente::taProducao;
        i.add(QStringLiteral("</fn></ce><n>INUTILIZAÇÃO</n>"));
        i.add(QStringLiteral("</fn></ae>") + PadR(QStringLiteral("ÓRGÃO:"), 18) + QString::number(inut->cUF));
        i.add(PadR(QStringLiteral("AMBIENTE:"), 18) +
              (producao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
        i.add(PadR(QStringLiteral("ANO:"), 18) + QString::number(inut->ano));
        i.add(PadR(QStringLiteral("MODELO:"), 18) + QString::number(inut->modelo));
        i.add(PadR(QStringLiteral("SERIE:"), 18) + QString::number(inut->serie));
        i.add(PadR(QStringLiteral("NUM. INUTILIZADA:"), 18) + QString::number(inut->nNFIni) + QStringLiteral(" a ") +
              QString::number(inut->nNFFin));
        i.add(PadR(QStringLiteral("STATUS:"), 18) + QString::number(inut->cStat) + QStringLiteral(" - ") + esc(inut->xMotivo));
        i.add(PadR(QStringLiteral("NÚM. PROTOCOLO:"), 18) + inut->nProt + u' ' +
              (inut->dhRecbto.isValid() ? inut->dhRecbto.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString()));
        i.add(QStringLiteral("</linha_simples>"));
        if (!inut->xJust.isEmpty()) {
            i.add(QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>"));
            i.add(QStringLiteral("</fn></ae>") + esc(inut->xJust));
            i.add(QStringLiteral("</linha_simples>"));
        }
        i.rodape();
        p.Imprimir(QString(), false, true, true, NumCopias);
    });
}

void TVIVoNFeDANFeESCPOS::ImprimirCupomVerde(const QString &QRCode, const QString &MsgRodape, const TNFe *NFE)
{
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    const TNFe &nota = exigirNota(NFE, VIVoNFe);
    p.Ativar();
    imprimirLimpandoNaFalha(p, [&] {
        Impressao i(*this, p);
        i.nfe = &nota;
        i.add(QStringLiteral("<n>") + TextFold::digitsOnly(nota.infNFe.ID) + QStringLiteral("</n>"));
        i.add(QStringLiteral(" "));
        const QStringList linhas = i.identificacao(i.H, QStringLiteral("\n")).join(u'\n').split(u'\n');
        const int a = p.CalcularAlturaTexto(int(linhas.size()));
        const int e = qMax(LarguraEsquerda - a / 2, 0) / 2;
        i.add(QStringLiteral("<mp>") + i.regiao(e, LarguraEsquerda - e, a) + i.blocoQr(QRCode));
        i.add(i.regiao(LarguraEsquerda, LarguraDireita, a) + linhas.join(u'\n') + QStringLiteral("</mp>"));
        i.add(QStringLiteral("</ce>") + i.C + esc(MsgRodape));
        i.rodape();
        p.Imprimir(QString(), false, true, true, 1);
    });
}

void TVIVoNFeDANFeESCPOS::ImprimirRelatorio(const QStringList &ATexto, int AVias, bool ACortaPapel, bool ALogo)
{
    TVIVoPosPrinter &p = exigirImpressora(PosPrinter);
    imprimirLimpandoNaFalha(p, [&] {
        p.Buffer.Add(QStringLiteral("</zera>") + (ALogo ? QStringLiteral("</logo>") : QString()) + QStringLiteral("</ae>"));
        for (const QString &linha : ATexto)
            p.Buffer.Add(linha);
        p.Buffer.Add(ACortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
        p.Imprimir(QString(), true, true, true, AVias);
    });
}

} // namespace vx::devices
