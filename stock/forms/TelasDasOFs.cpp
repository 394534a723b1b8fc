/*
 * Lets the user register OFs and consult the stock issued to one. In Tf_cadOf the number comes
 * first: reading it sets m_carregada or m_nova, Salvar and Excluir act on those flags, and both
 * return to the blank state of Novo() when they succeed. TF_ConsMovOF reads the header and the
 * issues of an OF into m_cabecalho and m_saidas, shows them, and prints from the same two members.
 * Both dialogs take the number by typing or by the F2 lookup, and share the helpers for masked
 * numbers and dates.
 */
#include "stock/forms/TelasDasOFs.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The OF number as typed under its mask, "" when nothing was typed.
QString numeroDaOF(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    // The mask keeps its slash in text(), so an untouched box reads "/" and not "". Without this
    // test the slash alone would be looked up as a number.
    return t == u"/" ? QString() : t;
}

// A missing date is shown as a blank field.
QString diaMostrado(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

// Gives an invalid QDate both for a blank field and for a wrong date; a caller that must tell them
// apart has to look at the text, as Salvar does.
QDate diaDigitado(const QLineEdit *e)
{
    return QDate::fromString(e->text().trimmed(), u"dd/MM/yyyy"_s);
}

// The OF lookup, searched by customer name or number and giving back the number. Both dialogs use
// it, and Tf_cadOf::consultar also takes it as the starting point for the customer lookup.
shell::PedidoDeConsulta consultaDasOFs()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"decli"_s, u"numof"_s};
    p.titulos = {u"Nome"_s, u"Nº OF"_s};
    p.tabela = u"viewConsOFs"_s;
    p.campoRetorno = u"numof"_s;
    return p;
}

} // namespace

// ---- register ----

Tf_cadOf::Tf_cadOf(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_cadOf"_s);
    setWindowTitle(u"Cadastro de Ordem de Fabricação"_s);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    v->addLayout(f);
    // Adds one row to the form: the box, and an F2 button when `botao` is not null. The order of
    // the calls is the order of the rows on the screen.
    const auto campo = [this, f](QLineEdit *&e, const char *nome, const QString &rotulo, QPushButton **botao,
                                 const char *nomeDoBotao) {
        e = Nomeado<QLineEdit>(this, nome);
        // Every box gets the filter, but eventFilter answers F2 only for numof and cdcli.
        e->installEventFilter(this);
        ui::TeclasDaTela::de(this).enterAvanca({e});
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        if (botao) {
            *botao = BotaoNaBarra(this, h, nomeDoBotao, u"F2"_s);
            // A lookup button, not a stop of the Enter walk through the fields.
            (*botao)->setFocusPolicy(Qt::NoFocus);
            // `e` is captured by value: it is a reference to a member here, and the copied pointer
            // is what the click needs later.
            connect(*botao, &QPushButton::clicked, this, [this, e] { consultar(e); });
        }
        f->addRow(rotulo, h);
    };
    campo(numof, "numof", u"Código........:"_s, &btOf, "btOf");
    btOf->setToolTip(u"Pesquisar F4"_s);
    numof->setInputMask(u"9999/9999"_s);
    campo(cdcli, "cdcli", u"Cliente.........:"_s, &btCliente, "btCliente");
    lbCliente = Nomeado<QLabel>(this, "lbCliente");
    f->addRow(QString(), lbCliente);
    campo(deof, "deof", u"Descrição....:"_s, nullptr, nullptr);
    deof->setMaxLength(60);
    campo(contrato, "contrato", u"Nº Contrato.:"_s, nullptr, nullptr);
    contrato->setMaxLength(10);
    campo(engresp, "engresp", u"Responsável"_s, nullptr, nullptr);
    campo(dataini, "dataini", u"Início..........:"_s, nullptr, nullptr);
    campo(datafin, "datafin", u"Previsão Término"_s, nullptr, nullptr);
    for (QLineEdit *d : {dataini, datafin})
        d->setInputMask(u"99/99/9999"_s);
    campo(valof, "valof", u"Valor...........:"_s, nullptr, nullptr);
    campo(status, "status", u"Status.........:"_s, nullptr, nullptr);
    status->setMaxLength(1);
    ui::TeclasDaTela::de(this).decimal(valof);
    f->addRow(QString(), new QLabel(u"(A) em Aberto     -      (C) Concluído"_s, this));
    for (QLineEdit *e : {deof, contrato, engresp, status})
        MaiusculasAoDigitar(e);
    auto *b = new QHBoxLayout;
    btNovo = BotaoNaBarra(this, b, "btNovo", u"Novo"_s);
    btSalvar = BotaoNaBarra(this, b, "btSalvar", u"Salvar"_s);
    btExcluir = BotaoNaBarra(this, b, "btExcluir", u"Excluir"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    v->addLayout(b);
    connect(btNovo, &QPushButton::clicked, this, [this] { Novo(); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // With an input mask set, Qt sends editingFinished only when the mask is filled, so a
    // half-typed number such as "12/" is not looked up by this path.
    connect(numof, &QLineEdit::editingFinished, this, [this] { numeroDigitado(); });
    connect(cdcli, &QLineEdit::editingFinished, this, [this] { clienteDigitado(); });
    // Opens in the same state that Salvar and Excluir leave behind, with the focus on the number.
    Novo();
}

QString Tf_cadOf::numero() const
{
    return numeroDaOF(numof);
}

// The number is left out: it is the key, and it picks the order instead of being one of its
// editable values. The result is compared with m_textosLidos, so both must come from this same
// method.
QStringList Tf_cadOf::textos() const
{
    QStringList r;
    for (const QLineEdit *e : {cdcli, deof, contrato, engresp, dataini, datafin, valof, status})
        r << e->text();
    return r;
}

// With both flags false there is no order in hand, and Salvar and Excluir do nothing until
// numeroDigitado has read a number.
void Tf_cadOf::Novo()
{
    m_nova = false;
    m_carregada = false;
    for (QLineEdit *e : {numof, cdcli, deof, contrato, engresp, dataini, datafin, valof, status})
        e->clear();
    lbCliente->clear();
    numof->setFocus();
}

// Looks the number up and fills the other fields from the order found, replacing whatever they
// held. A number not found leaves them blank and starts a new order under it.
void Tf_cadOf::numeroDigitado()
{
    const QString n = numero();
    if (n.isEmpty())
        return;
    try {
        // Read before the fields are cleared, so that an error here leaves the screen as it was.
        const std::optional<OrdemDeFabricacao> of = LerOrdemDeFabricacao(m_contexto.DM().Conexao(), n);
        for (QLineEdit *e : {cdcli, deof, contrato, engresp, dataini, datafin, valof, status})
            e->clear();
        lbCliente->clear();
        // After a successful read exactly one of the two flags is true: found means loaded, not
        // found means new.
        m_carregada = of.has_value();
        m_nova = !of;
        if (!of)
            return;
        // A customer code of 0 stands for none and is shown blank; Salvar turns the blank back
        // into 0.
        cdcli->setText(of->cdcli ? QString::number(of->cdcli) : QString());
        deof->setText(of->deof);
        contrato->setText(of->contrato);
        engresp->setText(of->engresp);
        dataini->setText(diaMostrado(of->dataini));
        datafin->setText(diaMostrado(of->datafin));
        valof->setText(of->valof.toString(2, false));
        status->setText(of->status);
        // Taken from the fields and not from the record, because the boxes may change what they
        // are given: a missing date is set as "" but reads back as "//" under its mask. Comparing
        // with the record would then see a change that nobody made.
        m_textosLidos = textos();
        clienteDigitado();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// The name is cleared first, so a blank, non-numeric or failed code does not keep the name of the
// previous customer. toInt() gives 0 for text that is no number, which ends here too.
void Tf_cadOf::clienteDigitado()
{
    lbCliente->clear();
    const int c = cdcli->text().trimmed().toInt();
    if (c <= 0)
        return;
    try {
        lbCliente->setText(NomeDoClienteDaOF(m_contexto.DM().Conexao(), c));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Checks the value and the dates, then writes the order whole. A failed check or write returns
// without Novo(), so what the user typed stays on screen to be corrected.
void Tf_cadOf::Salvar()
{
    // Without a number read there is neither a new nor a loaded order to write.
    if (!m_nova && !m_carregada)
        return;
    // An order loaded and left as it was is not written again, so that a
    // change another station made to it since it was loaded stays.
    if (m_carregada && textos() == m_textosLidos) {
        Novo();
        return;
    }
    // An unreadable value gives no number and stops here, before the record is built from
    // `*valor`.
    const std::optional<Currency> valor = NumeroDigitado(valof->text());
    if (!valor) {
        MensagemOK(u"'%1' não é um valor válido."_s.arg(valof->text()));
        valof->setFocus();
        return;
    }
    // "//" is a date left blank, and is accepted. Anything else must be a real day: "31/02/2024"
    // or a half-typed "12//" is told and gets the focus.
    for (QLineEdit *d : {dataini, datafin})
        if (d->text() != u"//"_s && !diaDigitado(d).isValid()) {
            MensagemOK(u"'%1' não é uma data válida."_s.arg(d->text()));
            d->setFocus();
            return;
        }
    // The values are matched by position with the fields of OrdemDeFabricacao. Several neighbours
    // are text, so two of them swapped would still compile. Blank dates go in as invalid QDates.
    const OrdemDeFabricacao of{numero(),         cdcli->text().trimmed().toInt(), deof->text(), contrato->text(),
                               engresp->text(),  diaDigitado(dataini),            diaDigitado(datafin), *valor,
                               status->text()};
    try {
        GravarOrdemDeFabricacao(m_contexto.DM().Conexao(), of);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

// Deletes by the number in the box, and only an order that was found in the database; a new one
// not yet saved has nothing to delete.
void Tf_cadOf::Excluir()
{
    if (!m_carregada)
        return;
    if (MensagemSimNao(u"Deseja excluir esta OF?"_s) != 1)
        return;
    try {
        ExcluirOrdemDeFabricacao(m_contexto.DM().Conexao(), numero());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

// Serves both lookups: it starts from the OF request and, for cdcli, replaces the columns, titles,
// table and returned field with those of the customers.
void Tf_cadOf::consultar(QLineEdit *campo)
{
    shell::PedidoDeConsulta p = consultaDasOFs();
    if (campo == cdcli) {
        p.campos = {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s,
                    u"cdcli"_s};
        p.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s};
        p.tabela = u"t_cli"_s;
        p.campoRetorno = u"cdcli"_s;
    }
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    // setText() does not send editingFinished, so the matching read is called by hand below.
    campo->setText(r.valor);
    campo->setFocus();
    if (campo == numof)
        numeroDigitado();
    else
        clienteDigitado();
}

bool Tf_cadOf::eventFilter(QObject *watched, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Returning true consumes the key; every other key goes on to the box as usual.
        if (k->key() == Qt::Key_F2 && (e == numof || e == cdcli)) {
            consultar(e);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- consultation ----

TF_ConsMovOF::TF_ConsMovOF(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_ConsMovOF"_s);
    setWindowTitle(u"Consulta de Saídas por OFs"_s);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Nº OF"_s, this));
    numof = Nomeado<QLineEdit>(this, "numof");
    numof->setInputMask(u"9999/9999"_s);
    numof->installEventFilter(this);
    topo->addWidget(numof);
    btOf = BotaoNaBarra(this, topo, "btOf", u"F2"_s);
    topo->addStretch();
    v->addLayout(topo);
    auto *f = new QFormLayout;
    const auto rotulo = [this, f](QLabel *&l, const char *nome, const QString &texto) {
        l = Nomeado<QLabel>(this, nome);
        f->addRow(texto, l);
    };
    rotulo(lbCliente, "lbCliente", u"Cliente"_s);
    rotulo(lbContrato, "lbContrato", u"Contrato"_s);
    rotulo(lbDescricao, "lbDescricao", u"Descrição"_s);
    rotulo(lbResponsavel, "lbResponsavel", u"Responsável"_s);
    rotulo(lbInicio, "lbInicio", u"Início"_s);
    rotulo(lbTermino, "lbTermino", u"Término"_s);
    v->addLayout(f);
    DBGrid1 = GradeDeLeitura(this, "DBGrid1", {u"Data"_s, u"Cód.It"_s, u"Descrição"_s, u"Peso Kg"_s, u"Qtde"_s,
                                               u"Peso Total"_s, u"Custo"_s, u"Custo Total"_s, u"DOC"_s});
    v->addWidget(DBGrid1, 1);
    // Losing the focus makes a filled numof send editingFinished, which runs Consultar, so this
    // handler needs no query of its own.
    ui::TeclasDaTela::de(this).enterFaz(numof, [this] {
        DBGrid1->setFocus();
        return false;
    });
    auto *b = new QHBoxLayout;
    b->addStretch();
    btImprimir = BotaoNaBarra(this, b, "btImprimir", u"Imprimir"_s);
    btFechar = BotaoNaBarra(this, b, "btFechar", u"Fechar"_s);
    v->addLayout(b);
    AplicaEstiloNasGrades(this);
    connect(btOf, &QPushButton::clicked, this, [this] { consultarOf(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(numof, &QLineEdit::editingFinished, this, [this] { Consultar(); });
}

// Reads header and issues for the number in the box, then redraws labels and grid from the
// members. An empty number gives an empty header and no rows, without touching the database.
void TF_ConsMovOF::Consultar()
{
    const QString n = numeroDaOF(numof);
    try {
        Session &s = m_contexto.DM().Conexao();
        m_cabecalho = n.isEmpty() ? CabecalhoDaOF{} : LerCabecalhoDaOF(s, n).value_or(CabecalhoDaOF{});
        // Set after the read, because the blank header used for an OF not found carries no number,
        // and the printout receives this header.
        m_cabecalho.numof = n;
        m_saidas = n.isEmpty() ? QList<SaidaDaOF>{} : SaidasDaOF(s, n);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    lbCliente->setText(m_cabecalho.decli);
    lbContrato->setText(m_cabecalho.contrato);
    lbDescricao->setText(m_cabecalho.deof);
    lbResponsavel->setText(m_cabecalho.engresp);
    lbInicio->setText(diaMostrado(m_cabecalho.dataini));
    lbTermino->setText(diaMostrado(m_cabecalho.datafin));
    // The row count follows the new result, so rows left from a longer previous list disappear.
    DBGrid1->setRowCount(int(m_saidas.size()));
    for (int i = 0; i < m_saidas.size(); ++i) {
        const SaidaDaOF &x = m_saidas.at(i);
        // In the order of the grid's headers. The year has two digits here, unlike the labels
        // above: 05/03/2024 is shown as 05/03/24.
        const QStringList celulas{x.data.toString(u"dd/MM/yy"_s), QString::number(x.cditem), x.deitem,
                                  texto::quantidade(x.peso, 2),              texto::quantidade(x.qtde, 2),          texto::quantidade(x.pesoTotal(), 2),
                                  texto::dinheiro(x.custo),      texto::dinheiro(x.custoTotal()), x.numdoc};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
}

// Prints what the last query left in the members, not the number now in the box, so a number typed
// but not yet consulted has no effect. Building the report is inside the try as well, so its
// errors are also shown.
void TF_ConsMovOF::Imprimir()
{
    try {
        m_contexto.Dialogos().Visualizar(RelatorioDeSaidasPorFabricacao(m_cabecalho, m_saidas)->build(),
                                         u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// A lookup closed without a choice leaves the number and the grid as they are. After a choice the
// query is called directly, since setting the text does not trigger it.
void TF_ConsMovOF::consultarOf()
{
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(consultaDasOFs());
    if (!r.escolhido())
        return;
    numof->setText(r.valor);
    numof->setFocus();
    Consultar();
}

bool TF_ConsMovOF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == numof && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2) {
            consultarOf();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
