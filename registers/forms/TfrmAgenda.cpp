#include "registers/forms/TfrmAgenda.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/IComandasDaAgenda.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/forms/TF_CadMotCham.h"
#include "registers/forms/Tf_agenda.h"
#include "registers/forms/Controles.h"
#include "core/ui/FormHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

enum Coluna { Hora, Cliente, Fone, Assunto, Codigo };

const QColor Marcado(0xEF, 0xEF, 0xEF);

// The phone as the mask "(00)00000-0000" shows it: the area code's digits in
// its two places (blanks when none was given) and the number's digits.
QString FoneDaMascara(const QLineEdit *fone)
{
    const QString exibido = fone->displayText();
    return TextFold::digitsOnly(exibido.mid(1, 2)).rightJustified(2, u' ') + TextFold::digitsOnly(exibido.mid(4));
}

} // namespace

TfrmAgenda::TfrmAgenda(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"frmAgenda"_s);
    setWindowTitle(u"Agenda"_s);
    resize(760, 560);
    const TStyles &estilo = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);
    auto *raiz = new QVBoxLayout(this);

    // The owner and the day, on the theme's secondary colour.
    Panel7 = ui::controles::faixa(this, "Panel7", estilo.SecondaryColor);
    auto *topo = new QHBoxLayout(Panel7);
    Panel3 = new QPushButton(this);
    Panel3->setObjectName(u"Panel3"_s);
    Panel3->setFlat(true);
    Panel3->setAutoDefault(false);
    QFont negrito = Panel3->font();
    negrito.setBold(true);
    Panel3->setFont(negrito);
    cbvende = new QComboBox(this);
    cbvende->setObjectName(u"cbvende"_s);
    cbvende->hide();
    SpeedButton2 = BotaoDaBarra(this, topo, "SpeedButton2", u"<"_s);
    DatePicker1 = new QDateEdit(this);
    DatePicker1->setObjectName(u"DatePicker1"_s);
    DatePicker1->setCalendarPopup(true);
    DatePicker1->setDisplayFormat(u"dd/MM/yyyy"_s);
    topo->addWidget(DatePicker1);
    SpeedButton1 = BotaoDaBarra(this, topo, "SpeedButton1", u">"_s);
    topo->insertWidget(0, cbvende);
    topo->insertWidget(0, Panel3, 1);
    raiz->addWidget(Panel7);

    paginas = new QStackedWidget(this);
    raiz->addWidget(paginas, 1);

    // The slot list.
    auto *lista = new QWidget(paginas);
    auto *l0 = new QVBoxLayout(lista);
    ListView1 = new QTreeWidget(lista);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(5);
    ListView1->setHeaderLabels({u"Horário"_s, u"Cliente"_s, u"Telefone"_s, u"Assunto"_s, u"Código"_s});
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionResizeMode(Assunto, QHeaderView::Stretch);
    l0->addWidget(ListView1, 1);
    auto *barra0 = new QHBoxLayout;
    barra0->addStretch();
    SpeedButton7 = BotaoDaBarra(lista, barra0, "SpeedButton7", u"&Sair"_s);
    l0->addLayout(barra0);
    paginas->addWidget(lista);

    // The appointment page.
    auto *pagina = new QWidget(paginas);
    auto *l1 = new QVBoxLayout(pagina);
    auto *form = new QFormLayout;
    lbatendente = new QLabel(pagina);
    lbatendente->setObjectName(u"lbatendente"_s);
    lbatendente->setFont(negrito);
    lbhorario = new QLabel(pagina);
    lbhorario->setObjectName(u"lbhorario"_s);
    lbhorario->setFont(negrito);
    form->addRow(u"Atendente:"_s, lbatendente);
    form->addRow(u"Horário:"_s, lbhorario);
    auto *linhaCliente = new QHBoxLayout;
    edtCliente = CaixaDoCadastro(pagina, "edtCliente", 60);
    EmMaiusculas(edtCliente);
    linhaCliente->addWidget(edtCliente, 1);
    spbtnPesquisar = BotaoDaBarra(pagina, linhaCliente, "spbtnPesquisar", u"..."_s);
    form->addRow(u"Cliente:"_s, linhaCliente);
    mskFone = new QLineEdit(pagina);
    mskFone->setObjectName(u"mskFone"_s);
    // Every place may stay blank: an eight-digit number lines up under the
    // nine, a number without area code after the code's places.
    mskFone->setInputMask(u"(00)00000-0000;_"_s);
    form->addRow(u"Telefone:"_s, mskFone);
    auto *linhaServico = new QHBoxLayout;
    edtcditem = CaixaDoCadastro(pagina, "edtcditem", 9);
    linhaServico->addWidget(edtcditem);
    SpeedButton5 = BotaoDaBarra(pagina, linhaServico, "SpeedButton5", u"..."_s);
    lbServico = new QLabel(pagina);
    lbServico->setObjectName(u"lbServico"_s);
    linhaServico->addWidget(lbServico, 1);
    form->addRow(u"Serviço:"_s, linhaServico);
    auto *linhaMotivo = new QHBoxLayout;
    cbMotivo = new QComboBox(pagina);
    cbMotivo->setObjectName(u"cbMotivo"_s);
    linhaMotivo->addWidget(cbMotivo, 1);
    SpeedButton11 = BotaoDaBarra(pagina, linhaMotivo, "SpeedButton11", u"+"_s);
    form->addRow(u"Motivo:"_s, linhaMotivo);
    RichEdit1 = new QPlainTextEdit(pagina);
    RichEdit1->setObjectName(u"RichEdit1"_s);
    form->addRow(u"Assunto:"_s, RichEdit1);
    l1->addLayout(form, 1);
    auto *barra1 = new QHBoxLayout;
    SpeedButton3 = BotaoDaBarra(pagina, barra1, "SpeedButton3", u"Contatos"_s);
    barra1->addStretch();
    SpeedButton4 = BotaoDaBarra(pagina, barra1, "SpeedButton4", u"Gravar"_s);
    SpeedButton4->hide();
    btnSalvar = BotaoDaBarra(pagina, barra1, "btnSalvar", u"&Salvar"_s);
    SpeedButton6 = BotaoDaBarra(pagina, barra1, "SpeedButton6", u"&Voltar"_s);
    SpeedButton8 = BotaoDaBarra(pagina, barra1, "SpeedButton8", u"Sair"_s);
    l1->addLayout(barra1);
    paginas->addWidget(pagina);

    auto *teclas = new TeclasDoCadastro(this);
    teclas->SomenteNumeros(edtcditem);
    teclas->AoF2(edtCliente, [this] { spbtnPesquisarClick(); });
    teclas->AoF2(edtcditem, [this] { SpeedButton5Click(); });
    // Enter: the name on to the phone, past its lookup button; the phone on
    // to the service, or back to the name while that is empty; the service
    // on to the subject.
    ui::TeclasDaTela::de(this)
        .enterPassa({spbtnPesquisar})
        .enterFaz(mskFone,
                  [this] {
                      (edtCliente->text().trimmed().isEmpty() ? static_cast<QWidget *>(edtCliente) : edtcditem)
                          ->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterFaz(edtcditem, [this] {
            RichEdit1->setFocus(Qt::TabFocusReason);
            return false;
        });
    for (QObject *o : {static_cast<QObject *>(ListView1), static_cast<QObject *>(edtCliente),
                       static_cast<QObject *>(mskFone), static_cast<QObject *>(edtcditem),
                       static_cast<QObject *>(RichEdit1)})
        o->installEventFilter(this);

    connect(DatePicker1, &QDateEdit::dateChanged, this, [this] {
        if (m_mostrada)
            AtualizarAgenda();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmAgenda::ProximoDia);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmAgenda::DiaAnterior);
    connect(Panel3, &QPushButton::clicked, this, &TfrmAgenda::Panel3Click);
    connect(cbvende, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && !cbvende->itemText(i).trimmed().isEmpty())
            Panel3->setText(cbvende->itemText(i).trimmed());
        cbvende->hide();
        AtualizarAgenda();
    });
    // The list closed without a choice (Esc, a click outside it) goes as a
    // choice does, the owner left as it was.
    cbvende->view()->window()->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { AbrirHorario(ListView1->indexOfTopLevelItem(item)); });
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmAgenda::btnSalvarClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &TfrmAgenda::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TfrmAgenda::VoltarParaLista);
    connect(SpeedButton7, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton8, &QPushButton::clicked, this, &QDialog::reject);
    connect(spbtnPesquisar, &QPushButton::clicked, this, &TfrmAgenda::spbtnPesquisarClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TfrmAgenda::SpeedButton5Click);
    connect(edtCliente, &QLineEdit::editingFinished, this, &TfrmAgenda::edtClienteExit);
    connect(edtcditem, &QLineEdit::editingFinished, this, &TfrmAgenda::edtcditemExit);
    connect(SpeedButton11, &QPushButton::clicked, this, [this] {
        // The reason register is the system's own: it opens under its menu
        // right, whatever screens this build's registry holds.
        try {
            TF_CadMotCham::ExecutarMotivos(m_contexto, this);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        CarregarMotivos();
        cbMotivo->showPopup();
    });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        try {
            ExecutarTelaEDescartar(shell::CriarTela<Tf_agenda>(m_contexto, u"Tf_agenda", m_contexto, this).release());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    });
}

TfrmAgenda::~TfrmAgenda()
{
    DesligarDoFormulario(this);
}

shell::IComandasDaAgenda &TfrmAgenda::comandas()
{
    if (!m_comandas)
        m_comandas = m_contexto.Telas().servico<shell::IComandasDaAgenda>(m_contexto);
    if (!m_comandas)
        throw Error(u"A agenda não encontrou as comandas do sistema para agendar."_s);
    return *m_comandas;
}

QString TfrmAgenda::Atendente() const
{
    return Panel3->text().trimmed();
}

void TfrmAgenda::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_mostrada)
        return;
    // What the opener set before showing the screen.
    if (const QVariant v = property("Panel3"); v.isValid())
        Panel3->setText(v.toString().trimmed());
    if (const QVariant v = property("cdven"); v.isValid())
        cdven = v.toString().trimmed();
    if (const QVariant v = property("equipamento"); v.isValid())
        equipamento = v.toInt();
    if (const QVariant v = property("codcli"); v.isValid())
        codcli = v.toInt();
    try {
        CarregarMotivos();
        paginas->setCurrentIndex(0);
        DatePicker1->setDate(m_contexto.Relogio().today());
        // Opened without a confirmed person: the first seller's agenda.
        const QStringList vendedores = comandas().Vendedores();
        cbvende->clear();
        for (const QString &v : vendedores)
            cbvende->addItem(v.mid(6).trimmed());
        if (Atendente().isEmpty() && !vendedores.isEmpty()) {
            Panel3->setText(vendedores.first().mid(6).trimmed());
            if (cdven.isEmpty())
                cdven = vendedores.first().left(3);
        }
        m_mostrada = true;
        AtualizarAgenda();
        MostrarServico(m_contexto.ConfigAtual().ITEMDOAG());
        if (const auto c = AgendaDoAtendente::ClientePeloCodigo(m_contexto.DM().Conexao(), codcli))
            MostrarCliente(*c);
    } catch (const Error &e) {
        m_mostrada = true;
        MensagemDoErro(e);
    }
}

void TfrmAgenda::CarregarMotivos()
{
    cbMotivo->clear();
    for (const CodigoEDescricao &m : ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).MotivosDeChamado())
        cbMotivo->addItem(u"%1-%2"_s.arg(m.codigo, 3, 10, QChar(u'0')).arg(m.descricao.toUpper()), m.codigo);
    cbMotivo->setCurrentIndex(-1);
}

void TfrmAgenda::AtualizarAgenda()
{
    edtCliente->clear();
    mskFone->clear();
    RichEdit1->clear();
    Session &s = m_contexto.DM().Conexao();
    m_horarios = AgendaDoAtendente::MontarHorarios(m_contexto.EmpresaAtual().AGENDAPORHORA().trimmed() == u"S");
    AgendaDoAtendente::CarregarAgendamentos(s, m_horarios, Atendente().toUpper(), DatePicker1->date());
    ListView1->clear();
    for (const HorarioDaAgenda &h : m_horarios) {
        auto *item = new QTreeWidgetItem(ListView1, {h.hora, h.cliente, h.fone, h.assunto,
                                                     h.autocod > 0 ? QString::number(h.autocod) : QString()});
        item->setCheckState(Hora, h.marcado ? Qt::Checked : Qt::Unchecked);
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        for (int c = 0; c < ListView1->columnCount(); ++c)
            item->setBackground(c, h.marcado ? Marcado : QColor(Qt::white));
    }
    const bool hoje = DatePicker1->date() == m_contexto.Relogio().today();
    const int linha = AgendaDoAtendente::PosicionarHora(m_horarios, hoje, m_contexto.Relogio().now().time());
    if (QTreeWidgetItem *item = ListView1->topLevelItem(linha)) {
        ListView1->setCurrentItem(item);
        ListView1->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
}

void TfrmAgenda::ProximoDia()
{
    DatePicker1->setDate(DatePicker1->date().addDays(1));
}

void TfrmAgenda::DiaAnterior()
{
    DatePicker1->setDate(DatePicker1->date().addDays(-1));
}

void TfrmAgenda::Panel3Click()
{
    if (!m_contexto.ItemHabilitado(u"Visualizartodasastarefasagendadas1"_s))
        return;
    cbvende->show();
    cbvende->showPopup();
}

void TfrmAgenda::MostrarCliente(const ClienteDaAgenda &c)
{
    edtCliente->setText(c.nome);
    MostrarFone(c.fone);
}

void TfrmAgenda::MostrarFone(const QString &texto)
{
    // The mask drops a blank typed into a digit's place and moves the digits
    // after it forward; its own blank character keeps the place.
    mskFone->setText(QString(texto).replace(u' ', u'_'));
}

void TfrmAgenda::MostrarServico(int cditem)
{
    if (cditem <= 0) {
        lbServico->clear();
        return;
    }
    const QString descricao = AgendaDoAtendente::DescricaoDoServico(m_contexto.DM().Conexao(), cditem);
    edtcditem->setText(QString::number(cditem));
    lbServico->setText(descricao);
}

void TfrmAgenda::AbrirHorario(int linha)
{
    if (linha < 0 || linha >= m_horarios.size())
        return;
    const HorarioDaAgenda &h = m_horarios.at(linha);
    edtCliente->clear();
    mskFone->clear();
    RichEdit1->clear();
    lbhorario->setText(h.hora.toUpper());
    lbatendente->setText(Atendente().toUpper());
    m_agendamento = 0;
    Session &s = m_contexto.DM().Conexao();
    try {
        // The slot's customer when it is found; otherwise (a free slot) the
        // one offered by the opener, or shown last. A booked slot is its own appointment's customer's: a namesake
        // found by the name, or the one shown last when he was renamed
        // since, would be saved in his place. One stored with the customer's
        // code and no name (as the phone attendance stores them) is his too;
        // one of a name no customer has is no customer's, and the one shown
        // last is neither shown in it nor saved into it.
        if (h.autocod > 0 && h.cdcli > 0)
            codcli = h.cdcli;
        if (!h.cliente.isEmpty()) {
            edtCliente->setText(h.cliente);
            if (h.cdcli <= 0) {
                if (const auto c = AgendaDoAtendente::ClientePeloTexto(s, h.cliente))
                    codcli = c->cdcli;
                else if (h.autocod > 0)
                    codcli = 0;
            }
        }
        if (!h.fone.trimmed().isEmpty())
            MostrarFone(h.fone);
        if (const auto c = AgendaDoAtendente::ClientePeloCodigo(s, codcli)) {
            MostrarCliente(*c);
            if (h.autocod > 0) {
                m_agendamento = h.autocod;
                RichEdit1->setPlainText(h.assunto);
            }
        } else if (h.autocod > 0) {
            // A booked slot whose customer is gone is still the same appointment.
            m_agendamento = h.autocod;
            RichEdit1->setPlainText(h.assunto);
        }
    } catch (const Error &) {
        // The page shows what could be filled.
    }
    m_nomeDoHorario = edtCliente->text().trimmed();
    paginas->setCurrentIndex(1);
    try {
        // A booked slot keeps its own appointment's subject: another one of
        // the hour (a cancelled one) put there would be saved over it.
        if (m_agendamento == 0)
            if (const auto assunto =
                    AgendaDoAtendente::AssuntoDoHorario(s, Atendente().toUpper(), DatePicker1->date(), h.hora))
                RichEdit1->setPlainText(*assunto);
    } catch (const Error &) {
        // Only a help to the typing, as the rest of the page.
    }
    edtCliente->setFocus();
}

void TfrmAgenda::VoltarParaLista()
{
    paginas->setCurrentIndex(0);
    ListView1->setFocus();
}

void TfrmAgenda::edtClienteExit()
{
    if (paginas->currentIndex() != 1 || edtCliente->text().trimmed().isEmpty())
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        // The customer chosen keeps his own telephone while his name stands:
        // a namesake's found by the name would be saved over his.
        auto c = AgendaDoAtendente::EnderecoDoCliente(s, codcli);
        if (!c || c->nome.compare(edtCliente->text().trimmed(), Qt::CaseInsensitive) != 0)
            c = AgendaDoAtendente::EnderecoDoCliente(s, edtCliente->text());
        if (!c)
            return;
        // A customer found by the code typed, not by a name: the save
        // settles the customer by the name, and would register one named by
        // the digits with this customer's telephone.
        if (!c->nome.isEmpty() && c->nome.compare(edtCliente->text().trimmed(), Qt::CaseInsensitive) != 0) {
            codcli = c->cdcli;
            edtCliente->setText(c->nome);
        } else if (m_agendamento > 0) {
            // A booked appointment is saved under its customer's code: another
            // customer's name typed over his would be saved as his.
            codcli = c->cdcli;
        }
        MostrarFone(c->fone);
    } catch (const Error &) {
        // Only a help to the typing.
    }
}

void TfrmAgenda::edtcditemExit()
{
    const QString codigo = edtcditem->text().trimmed();
    if (codigo.isEmpty()) {
        lbServico->clear();
        return;
    }
    MostrarServico(codigo.toInt());
}

void TfrmAgenda::spbtnPesquisarClick()
{
    const QString v = ConsultarClienteNaTabela(m_contexto);
    if (v.isEmpty())
        return;
    codcli = v.toInt();
    if (const auto c = AgendaDoAtendente::EnderecoDoCliente(m_contexto.DM().Conexao(), codcli))
        MostrarCliente(*c);
    edtCliente->setFocus();
}

void TfrmAgenda::SpeedButton5Click()
{
    const QString v = ConsultarCodigoNaTabela(
        m_contexto, u"t_itens"_s, {u"deitem"_s, u"cditem"_s, u"ativosn"_s}, {u"Descrição"_s, u"Código"_s, u"Ativo"_s},
        u"cditem"_s, {shell::FiltroDaConsulta{u"servicosn"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s}});
    if (!v.isEmpty())
        MostrarServico(v.toInt());
    edtCliente->setFocus();
}

bool TfrmAgenda::Gravar()
{
    const QString assunto = RichEdit1->toPlainText();
    try {
        if (m_agendamento == 0) {
            shell::AgendamentoDaAgenda a;
            a.cdven = cdven.toInt();
            a.atendente = lbatendente->text();
            // The reason's own code: one past 999 is written in more than
            // the three digits its text starts with.
            a.motivo = cbMotivo->currentIndex() >= 0 ? cbMotivo->currentData().toInt() : 0;
            a.equipamento = equipamento;
            a.data = DatePicker1->date();
            a.horario = lbhorario->text();
            a.nomeCli = edtCliente->text().trimmed();
            a.cdcli = codcli;
            a.fone = FoneDaMascara(mskFone);
            a.assunto = assunto;
            const bool servico = !lbServico->text().trimmed().isEmpty();
            a.cditemServico = servico ? edtcditem->text().trimmed().toInt() : 0;
            shell::IComandasDaAgenda &daAgenda = comandas();
            const int agendamento = daAgenda.GravarAgendamento(a);
            // Printed once stored: a printer that fails loses nothing.
            if (servico) {
                RichEdit1->clear();
                try {
                    daAgenda.ImprimirComandaDoAgendamento(agendamento);
                } catch (const Error &e) {
                    MensagemOK(u"O agendamento foi gravado, mas a comanda não foi impressa: "_s + e.message());
                }
            }
        } else {
            Session &s = m_contexto.DM().Conexao();
            // A name typed over the slot's that no customer has changes
            // nothing stored: saved, the appointment would stay the first
            // customer's under a success message.
            const QString nome = edtCliente->text().trimmed();
            if (!nome.isEmpty() && nome.compare(m_nomeDoHorario, Qt::CaseInsensitive) != 0) {
                const auto c = AgendaDoAtendente::ClientePeloCodigo(s, codcli);
                if (!c || c->nome.compare(nome, Qt::CaseInsensitive) != 0)
                    throw Error(u"O cliente %1 não está cadastrado: escolha um cliente cadastrado (F2) "
                                "para mudar o agendamento."_s.arg(nome));
            }
            AgendaDoAtendente::MudarAgendamento(s, m_agendamento, codcli, assunto);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

void TfrmAgenda::btnSalvarClick()
{
    if (!Gravar())
        return;
    MensagemOK(u"Agendamento gravado com sucesso!!!"_s);
    AtualizarAgenda();
    VoltarParaLista();
    if (equipamento > 0)
        accept();
}

void TfrmAgenda::SpeedButton4Click()
{
    if (!Gravar())
        return;
    AtualizarAgenda();
    VoltarParaLista();
}

void TfrmAgenda::keyPressEvent(QKeyEvent *evento)
{
    // The dialog's own Esc would close the agenda and lose the appointment
    // being typed.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && paginas->currentIndex() == 1) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfrmAgenda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Hide && objeto == cbvende->view()->window()) {
        // A choice has hidden the list by the time this runs.
        QMetaObject::invokeMethod(
            this, [this] { cbvende->hide(); }, Qt::QueuedConnection);
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(evento)->reason() == Qt::TabFocusReason) {
        // Tab out of the phone goes as Enter does: back to an empty name;
        // out of a typed service code, on to the subject, past its lookup.
        QWidget *proximo = nullptr;
        if (objeto == mskFone && edtCliente->text().trimmed().isEmpty())
            proximo = edtCliente;
        else if (objeto == edtcditem && !edtcditem->text().trimmed().isEmpty())
            proximo = RichEdit1;
        if (proximo)
            QMetaObject::invokeMethod(
                proximo,
                [proximo] {
                    if (proximo->isVisible())
                        proximo->setFocus(Qt::TabFocusReason);
                },
                Qt::QueuedConnection);
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (objeto == ListView1 && enter) {
        AbrirHorario(ListView1->indexOfTopLevelItem(ListView1->currentItem()));
        return true;
    }
    if (objeto == edtCliente && k->key() == Qt::Key_Escape) {
        AtualizarAgenda();
        VoltarParaLista();
        return true;
    }
    if (objeto == mskFone && k->key() == Qt::Key_Escape) {
        VoltarParaLista();
        return true;
    }
    if (objeto == RichEdit1) {
        if (k->key() == Qt::Key_Escape) {
            VoltarParaLista();
            return true;
        }
        if (enter && RichEdit1->toPlainText().trimmed().isEmpty()) {
            SpeedButton4Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::registers
