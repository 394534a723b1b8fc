/*
 * Builds the 40-column order slip in the printer's tag language, in a normal and a condensed form,
 * from one set of section methods. The two public functions each create a Slip40 and call
 * linhas(), which runs the sections in paper order; every section appends to the same list.
 * Sections leave themselves out when their data is missing, so the length of the slip varies.
 * Nothing is loaded or printed here, and the print count is only read.
 */
#include "sales/orders/printouts/DadosDoPedido.h"
#include "sales/orders/printouts/ImpressaoDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include "core/util/Documents.h"
#include "core/util/Numbers.h"

namespace vx::sales::impressos {

namespace {

// The normal and the condensed slip differ in their marks and widths only:
// `c` picks the condensed ones.
class Slip40
{
public:
    // The order and the settings are kept by reference and must outlive the object. The derived
    // data, such as the chosen address and shown prices, is computed once here and shared by all
    // sections.
    Slip40(const PedidoGravado &p, const AmbienteDeImpressao &a, bool desbloqueado, bool condensado)
        : m_p(p), m_a(a), m_d(DadosDoPedido(p, a)), m_desbloqueado(desbloqueado), c(condensado)
    {
    }

    // Meant for one call per object: the sections append to l, which is not cleared first, so a
    // second call would return the slip twice over.
    QStringList linhas();

private:
    // Both marks take the plain text already padded to its width. Padding a marked string would
    // count the tags as printed characters.
    QString B(const QString &x) const { return c ? condensadoNegrito(x) : negrito(x); }
    QString I(const QString &x) const { return c ? condensadoItalico(x) : italico(x); }
    QString simples() const
    {
        return c ? QStringLiteral("<c><n></linha_simples></N></c>") : QStringLiteral("<n></linha_simples>");
    }
    QString dupla() const
    {
        return c ? QStringLiteral("<c><n></linha_dupla></N></c>") : QStringLiteral("<n></linha_dupla>");
    }
    // Most widths come in pairs, normal first. Two-column rows are usually built from two such
    // pairs that add up to the whole line, as 23 + 24 = 47 for normal and 31 + 33 = 64 for
    // condensed.
    int w(int normal, int condensado) const { return c ? condensado : normal; }

    void cabecalho();
    void cliente();
    void itens();
    void totais();
    void pagamentos();
    void petOuVeiculo();
    void observacao();
    void canhoto();

    const PedidoGravado &m_p;
    const AmbienteDeImpressao &m_a;
    const DadosDoPedido m_d;
    const bool m_desbloqueado;
    const bool c;
    // Shared output of all sections; the order in which they run is the order on paper.
    QStringList l;
};

QStringList Slip40::linhas()
{
    if (c)
        l << QStringLiteral("</zera>");
    cabecalho();
    cliente();
    itens();
    totais();
    pagamentos();
    l << QStringLiteral(" ") << QStringLiteral(" ") << B(dir(m_a.nomeDoSistema, w(46, 63)));
    // The blank lines separate the body of the slip from the optional parts that follow: pet or
    // vehicle data, the long note and the stub.
    for (int i = 0; i < w(2, 4); ++i)
        l << QStringLiteral(" ");
    petOuVeiculo();
    observacao();
    canhoto();
    return l;
}

void Slip40::cabecalho()
{
    const Registro &e = m_p.empresa;
    const int n = w(45, 62);
    l << B(centro(QStringLiteral("DOCUMENTO NAO FISCAL"), n))
      << B(centro(FormataCpfCnpj(e.bruto("CNPJEMP")) + QStringLiteral(" - ") + e.t("FANTEMP"), n))
      << B(centro(e.t("ENDEMP") + QStringLiteral(", ")
                      + (e.bruto("NUMEMP") + QStringLiteral(" - ") + e.t("BAIEMP")).trimmed(),
                  n))
      << B(centro(e.t("CIDEMP") + u'/' + e.t("ESTEMP"), n));
    const QString fonemp =
        centro(QStringLiteral("FONE: (") + e.t("DDDEMP") + QStringLiteral(") ") + fone(e.bruto("FONEMP")), n);
    // The normal form writes its own opening tag and passes the text through livre, which escapes
    // it so that data cannot be read as tags. The same pattern returns for the order number and
    // the customer's name.
    l << (c ? B(fonemp) : QStringLiteral("<n>") + livre(fonemp)) << simples();
    const QString comanda = m_p.venda.bruto("NRCOMAN");
    if (!comanda.trimmed().isEmpty())
        l << QString() << B(centro(QStringLiteral("COMANDA: ") + comanda, n)) << QString();
    // The number is padded with zeros to seven digits, so order 1523 prints as 0001523. The date
    // is the order's own, not that of the print.
    const QString pedido = esq(QStringLiteral("PEDIDO: ") + zeros(m_p.numero(), 7), w(19, 31))
                         + dir(QStringLiteral("DATA: ") + dataHoraCurta(m_p.venda.d("EMISVEN_V")), w(28, 33));
    l << (c ? B(pedido) : QStringLiteral("<n>") + livre(pedido)) << simples();
}

void Slip40::cliente()
{
    const DadosDoPedido &d = m_d;
    const QString nome = esq(QStringLiteral("CLIENTE: ") + d.nome.left(w(33, 38)), w(46, 43));
    l << (c ? B(nome) : QStringLiteral("<n>") + livre(nome));
    // The street decides for the whole block: without one, the phone and the short note are left
    // out together with the address.
    if (!d.rua.isEmpty()) {
        const int largura = w(46, 43);
        // In the normal form characters 1 to 33 of the street go beside the label and 34 to 66 on
        // a second line, indented by nine blanks, the length of the label. The rest is dropped.
        // The condensed form does the same with 38.
        const int r = w(33, 38);
        l << B(esq(QStringLiteral("END.   : ") + d.rua.left(r), largura));
        if (d.rua.size() > r)
            l << B(esq(QString(9, u' ') + trecho(d.rua, r + 1, 2 * r), largura));
        // The three parts are joined before the cut, so a long neighbourhood pushes the city and
        // state off the end of the line.
        l << B(esq(QStringLiteral("BAIRRO : ") + (d.bairro + QStringLiteral(", ") + d.cidade + u'/' + d.estado).left(r),
                   w(46, 47)));
        // Same split as the street, after a label of thirteen characters: 1 to 29, then 30 to 58
        // in the normal form.
        const int k = w(29, 34);
        l << B(esq(QStringLiteral("COMPLEMENTO: ") + d.complemento.left(k), largura));
        if (d.complemento.size() > k)
            l << B(QString(13, u' ') + esq(trecho(d.complemento, k + 1, 2 * k), largura));
        const int f = w(29, 35);
        if (!d.referencia.isEmpty())
            l << B(esq(QStringLiteral("PONTO REF.: ") + d.referencia.left(f), largura));
        // A text longer than f is never empty, so this line always follows the one with the label.
        if (d.referencia.size() > f)
            l << B(QString(12, u' ') + esq(trecho(d.referencia, f + 1, 2 * f), largura));
        l << B(esq(QStringLiteral("FONE: ") + fone(d.telefone), largura))
          << B(esq(QStringLiteral("OBS.: ") + m_p.venda.t("OBSVEN_V").left(38), largura));
    }
    const QString comanda = m_p.venda.bruto("NRCOMAN");
    if (!comanda.isEmpty())
        l << QString() << B(centro(QStringLiteral("REF. COMANDA NR.: ") + comanda.trimmed(), w(45, 42)))
          << QStringLiteral(" ");
    l << simples()
      << B(esq(QStringLiteral("PAGTO: ") + m_p.forma.t("DEFPG"), w(23, 31))
           + dir(QStringLiteral("CONSULTOR: ") + m_p.vendedor.t("DEVEN").left(12), w(24, 33)));
    // The normal form formats the extension as a phone number; the condensed one prints it as
    // stored, cut to twelve characters.
    const QString ramal = m_p.vendedor.t("RAMAL").left(12);
    l << B(esq(QString(7, u' ') + m_p.tipo.t("DETPG"), w(23, 31))
           + dir(QStringLiteral("FONE: ") + (c ? ramal : fone(ramal)), w(24, 33)))
      << dupla()
      << B(c ? esq(QStringLiteral("CODIGO   DESCRICAO                QTDE  UN   PRECO"), 57) + dir(QStringLiteral("TOTAL"), 7)
             : esq(QStringLiteral("CODIGO   DESCRICAO     QTDE  UN   PRECO"), 39) + dir(QStringLiteral("TOTAL"), 8))
      << dupla();
    // The stored count does not include the print in progress, hence the one added in the banner.
    const qint64 vezes = m_p.venda.i("QTDIMPRES");
    if (vezes > 0)
        l << QStringLiteral(" ")
          << B(centro(QStringLiteral("*** IMPRESSAO NR: %1 ***").arg(vezes + 1), w(45, 42))) << QStringLiteral(" ");
}

void Slip40::itens()
{
    const int largura = w(46, 64);
    // Number of description characters that fit after the six-digit code and its blank on the
    // first line.
    const int corte = w(30, 40);
    for (const Registro &i : m_p.itens) {
        // Raw materials are skipped altogether when the station does not print them; otherwise
        // they appear in italics among the bold products.
        const bool mp = i.sim("MP");
        if (mp && !m_a.imprimeMateriaPrima())
            continue;
        const auto marca = [&](const QString &x) { return mp ? I(x) : B(x); };
        const QString bruta = i.bruto("DEITEM_IV");
        const QString desc = bruta.trimmed();
        l << marca(esq(zeros(i.i("CDITEM_IV"), 6) + u' ' + desc.left(corte), largura));
        // In the normal form the first line holds characters 1 to 30 and the second 31 to 60. If
        // character 31 is a blank, the second line takes 32 to 61 with one blank put back in
        // front. A description gets two lines at most.
        if (desc.size() > corte) {
            // A continuation that begins at a blank keeps one blank before it.
            const QString resto = desc.at(corte) == u' '
                                      ? QStringLiteral(" ") + (c ? trecho(bruta, corte + 1, 2 * corte)
                                                                  : trecho(bruta, corte + 2, 2 * corte + 1))
                                                                 .trimmed()
                                      : trecho(desc, corte + 1, 2 * corte + (c ? 1 : 0)).trimmed();
            l << marca(esq(QString(6, u' ') + resto, largura));
        }
        // The line total is computed from the price being shown, so unit price times quantity
        // agrees on paper: 2 at 10,50 gives 21,00. The pieces add up to 43 characters and are then
        // pushed right to the full width.
        const Currency preco = m_d.precoMostrado(i);
        const Currency q = i.m("QTDESOL_IV");
        l << marca(dir(dir(quantidade(q), 13) + dir(i.bruto("UNDITEM_IV"), 4) + dir(QStringLiteral("X "), 4)
                           + dir(dinheiro(preco), 10) + dir(QStringLiteral("= "), 3) + dir(dinheiro(preco * q), 9),
                       largura));
    }
}

void Slip40::totais()
{
    const Registro &v = m_p.venda;
    if (m_desbloqueado) {
        const QString x = esq(QStringLiteral("PEDIDO %1 DESBLOQUEADO POR ").arg(m_p.numero()) + m_a.usuario, w(46, 43));
        l << (c ? I(x) : QStringLiteral("<n><i>") + livre(x) + QStringLiteral("</i>"));
    }
    l << QStringLiteral(" ") << simples();
    // Any earlier print, that is a stored count above zero, brings the reprint warning; a first
    // slip goes without it.
    if (v.i("QTDIMPRES") > 0)
        l << QStringLiteral(" ") << B(centro(QStringLiteral("ENTREGA SOMENTE C/ GERENCIA *REIMPRESSAO*"), w(45, 64)))
          << QStringLiteral(" ");
    if (m_d.cautela)
        l << (c ? I(QStringLiteral("CAUTELA FATURADA ANTES DO FIM DO MES!!!"))
                : QStringLiteral("<n><i>CAUTELA FATURADA ANTES DO FIM DO MES!!!</i>"));
    const auto total = [&](const QString &rotulo, Currency valor) {
        l << B(dir(rotulo, w(25, 31)) + dir(dinheiro(valor), w(22, 33)));
    };
    total(QStringLiteral("TOTAL DOS PRODUTOS --> "), v.m("TOTPRO_V"));
    total(QStringLiteral("DESCONTO --> "), v.m("VDESC_V"));
    // TOTVEN_V does not contain the delivery fee, so it is added to the amount to pay below. With
    // products of 100,00, a discount of 10,00 and a fee of 5,00, TOTVEN_V is 90,00 and the
    // customer pays 95,00.
    if (v.m("VLR_ACRESC") > Currency())
        total(QStringLiteral("TAXA DE ENTREGA --> "), v.m("VLR_ACRESC"));
    l << (c ? B(dir(QStringLiteral("----------------"), 64)) : dir(QStringLiteral("----------------"), 47));
    total(QStringLiteral("VALOR A PAGAR --> "), v.m("TOTVEN_V") + v.m("VLR_ACRESC"));
    l << QString() << simples();
}

void Slip40::pagamentos()
{
    const Registro &v = m_p.venda;
    const auto linha = [&](const QString &a, const QString &b) { l << B(esq(a, w(21, 31)) + dir(b, w(26, 33))); };
    // Change is used twice: it decides whether an order without recorded payments shows the cash
    // received, and it prints its own line in either case. With neither payments nor change the
    // section adds nothing.
    const Currency troco = v.m("VLRTROCO");
    if (!m_p.pagamentos.isEmpty()) {
        linha(QStringLiteral("FORMA DE PAGAMENTO: "), QStringLiteral("VALOR R$"));
        for (const Registro &pg : m_p.pagamentos)
            linha(pg.t("DETPG").toUpper(), dinheiro(pg.m("VALOR")));
    } else if (troco > Currency()) {
        // A cash order settled outside the register: what was handed over.
        linha(QStringLiteral("FORMA DE PAGAMENTO: "), QStringLiteral("VALOR R$"));
        linha(QStringLiteral("VALOR A RECEBER"), dinheiro(v.m("VLRPGDINH")));
    }
    if (troco > Currency()) {
        l << QStringLiteral(" ");
        linha(QStringLiteral("TROCO"), dinheiro(troco));
    }
}

void Slip40::petOuVeiculo()
{
    // "03" prints the pet fields and "05" the vehicle fields, both from the same record. For a
    // pet, PLACA holds the name, MODELO the breed, MARCAVEIC the person responsible and IDCHASSI
    // the notes. An empty PLACA means there is nothing to print.
    const QString tipo = m_a.tipoemp.left(2);
    const Registro &v = m_p.veiculo;
    if ((tipo != u"03" && tipo != u"05") || v.t("PLACA").isEmpty())
        return;
    // The bounds are character positions counted from 1 with both ends included, so 1 to 35 and 36
    // to 70 continue each other without overlap.
    const auto up = [&](const char *coluna, int a, int b) { return trecho(v.bruto(coluna), a, b).toUpper(); };
    const auto campo = [&](const QString &rotulo, const QString &x) {
        return c ? condensadoNegrito(rotulo + x) : QStringLiteral("<n>") + rotulo + livre(x) + QStringLiteral("</N>");
    };
    const QString chassi = v.bruto("IDCHASSI");
    if (tipo == u"03") {
        l << (c ? QStringLiteral("<c><n>DADOS E OBSERVACOES DO PET: </N></c>")
                : QStringLiteral("<n>DADOS E OBSERVACOES DO PET: "))
          << (c ? condensadoNegrito(QString(65, u'-')) : simples()) << QStringLiteral(" ")
          << (c ? condensadoNegrito(QStringLiteral("Nome: ") + up("PLACA", 1, 38))
                : QStringLiteral("<n></ce>Nome: ") + livre(up("PLACA", 1, 38)) + QStringLiteral("</N>"))
          << campo(QStringLiteral("Raca: "), fit(up("MODELO", 1, 38), 38))
          << campo(QStringLiteral("Resp: "), fit(up("MARCAVEIC", 1, 38), 38)) << QStringLiteral(" ")
          << campo(QStringLiteral("Obs: "), fit(up("IDCHASSI", 1, 35), 35));
        if (chassi.size() >= 36)
            l << campo(QString(5, u' '), fit(up("IDCHASSI", 36, 70), 35));
        const QString aniversario = dataCurta(v.d("DATANASC").date()).left(35).toUpper();
        // The condensed line is 35 characters with its bold mark: the mark
        // stays a mark, only the text after it is escaped.
        l << (c ? QStringLiteral("<n>") + livre(fit(QStringLiteral("Aniversario: ") + aniversario, 32))
                      + QStringLiteral("</N></c>")
                : QStringLiteral("<n>") + livre(fit(QStringLiteral("Aniversario: ") + aniversario, 35))
                      + QStringLiteral("</N>"))
          << QStringLiteral(" ") << simples() << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
        // The pet block is complete here; leaving now keeps the vehicle fields, which read the
        // same columns, from being printed as well.
        return;
    }
    l << (c ? QStringLiteral("<c><n>DADOS DO VEICULO:</N></c>") : QStringLiteral("<n>DADOS DO VEICULO: ")) << simples()
      << campo(QStringLiteral("Placa: "), up("PLACA", 1, 40))
      << campo(QStringLiteral("Modelo: "), fit(up("MODELO", 1, 34), 34))
      << campo(QStringLiteral("Marca: "), fit(up("MARCAVEIC", 1, 34), 34));
    // Unlike the other vehicle fields, the chassis is left out with its label when blank. Its
    // second line starts at character 36, as for the pet's notes.
    if (!chassi.trimmed().isEmpty()) {
        l << campo(QStringLiteral("Chassi: "), fit(up("IDCHASSI", 1, 35), 35));
        if (chassi.size() >= 36)
            l << campo(QString(5, u' '), fit(up("IDCHASSI", 36, 70), 35));
        l << QStringLiteral(" ");
    }
    l << simples() << QStringLiteral(" ");
}

void Slip40::observacao()
{
    // The note is wrapped at 38 characters in both forms. The date and the customer's signature
    // line belong to this section, so a slip without a long note has neither.
    const QStringList texto = quebrarTexto(m_p.venda.t("OBSLONGPED"), 38);
    if (texto.isEmpty())
        return;
    l << (c ? QStringLiteral("<c><n>OBSERVACOES:</N></c>") : QStringLiteral("<n>OBSERVACOES:</N>")) << simples();
    for (const QString &linha : texto)
        l << B(linha);
    l << QStringLiteral(" ") << QStringLiteral(" ") << B(QStringLiteral("EM: ") + dataCurta(m_a.agora.date()))
      << QStringLiteral(" ") << QStringLiteral(" ")
      << B(dir(QStringLiteral("ASS. CLIENTE:_________________________"), w(46, 43)));
    // Leaves paper after the signature before the stub or the end of the slip.
    for (int i = 0; i < w(11, 5); ++i)
        l << QString();
}

void Slip40::canhoto()
{
    const DadosDoPedido &d = m_d;
    // The delivery stub needs all three: a station in the 40-column mode, a company with
    // CONSULTARFONE set, and an address with a street.
    if (m_a.modo != Modo40 || !m_p.empresa.sim("CONSULTARFONE") || d.rua.isEmpty())
        return;
    const Registro &v = m_p.venda;
    const int largura = w(46, 43);
    l << simples() << B(esq(QStringLiteral("CLIENTE  : ") + d.nome.left(36), largura))
      << B(esq(QStringLiteral("ENDERECO.: ") + d.rua.left(36), largura));
    // The stub has its own cuts, the same in both forms: 36 characters for the street, 34 for the
    // complement and 35 for the reference. Each gets one continuation line, indented by the length
    // of its label.
    if (d.rua.size() > 36)
        l << B(QString(11, u' ') + esq(trecho(d.rua, 37, 72), largura));
    l << B(esq(QStringLiteral("BAIRRO: ") + d.bairro.left(36), 43))
      << B(esq(QStringLiteral("FONE: ") + fone(d.telefone), w(21, 22))
           + dir(QStringLiteral("CELULAR: ") + fone(d.celular), w(26, 22)));
    if (!d.complemento.isEmpty())
        l << B(esq(QStringLiteral("COMPLEMENTO: ") + d.complemento.left(34), 25));
    if (d.complemento.size() > 34)
        l << B(QString(13, u' ') + esq(trecho(d.complemento, 35, 68), 25));
    if (!d.referencia.isEmpty())
        l << B(esq(QStringLiteral("PONTO REF.: ") + d.referencia.left(35), 25));
    if (d.referencia.size() > 35)
        l << B(QString(12, u' ') + esq(trecho(d.referencia, 36, 70), largura));
    // The value repeats the amount to pay of the totals section, delivery fee included. EMISSAO is
    // the moment of printing, while DATA at the top of the slip is the order's date.
    l << QStringLiteral(" ") << B(esq(QStringLiteral("OBS.: ") + v.bruto("OBSVEN_V").left(39), largura)) << simples()
      << B(esq(QStringLiteral("PRE-VENDA: %1").arg(m_p.numero()), w(21, 24))
           + dir(QStringLiteral("VALOR: R$ ")
                     + dinheiro(Arredonda(v.m("TOTVEN_V") + v.m("VLR_ACRESC"), 3)),
                 w(26, 19)))
      << B(esq(QStringLiteral("EMISSAO: ") + dataHoraLonga(m_a.agora), largura)) << simples();
    // The name is taken from the order's separador record and appears only when CODCONF_V is
    // filled in.
    if (v.i("CODCONF_V") > 0)
        l << B(QStringLiteral("MOTORISTA: ") + dir(m_p.separador.bruto("DESEP"), w(36, 34)));
    l << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ")
      << B(esq(QStringLiteral("ENTREGA NO DIA: ______/______/__________"), largura)) << QStringLiteral(" ")
      << B(esq(QStringLiteral("POR..:__________________________________"), largura));
    for (int i = 0; i < w(3, 2); ++i)
        l << QString();
}

} // namespace

// The temporary lives until the return value has been made, and linhas() returns its own copy of
// the list, so nothing refers to the object afterwards.
QStringList LinhasDoPedido40Normal(const PedidoGravado &p, const AmbienteDeImpressao &a, bool desbloqueado)
{
    return Slip40(p, a, desbloqueado, false).linhas();
}

QStringList LinhasDoPedido40Condensado(const PedidoGravado &p, const AmbienteDeImpressao &a, bool desbloqueado)
{
    return Slip40(p, a, desbloqueado, true).linhas();
}

} // namespace vx::sales::impressos
