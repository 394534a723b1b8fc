/*
 * Records a telephone contact and books its return call. The first showing fills the lists and
 * then sets the starting values. After that the operator and the day decide which hours are
 * offered, and leaving one of these fields leads on to the next through the event filter. Saving
 * repeats the field checks, copies the controls into one record and stores it. Tag is shared with
 * the caller: at 0 the form clears for another contact after saving, at 1 it reschedules an
 * existing one and closes.
 */
#include "registers/forms/TF_Contato.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_CadMotCham.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

// The blank first entry is the "nothing chosen" state, and Limpar relies on it being at index 0.
// The status and segment lists follow the same rule.
const QStringList &MidiasDoContato()
{
    static const QStringList l{QString(),        u"Google Ads"_s, u"Pesquisa Google"_s, u"Instagram"_s,
                               u"FaceBook"_s,    u"Radio"_s,      u"Jornal"_s,          u"Revista"_s,
                               u"Panfletagem"_s, u"Feira"_s,      u"Indicação"_s,       u"Viu em uma Loja"_s};
    return l;
}

const QStringList &StatusDoContato()
{
    static const QStringList l{QString(), u"Pediu Informação"_s, u"Proposta Enviada"_s, u"Acompanhamento"_s,
                               u"Não Fechou"_s, u"Ja é Cliente"_s};
    return l;
}

// The contact stores the text of the entry, not its position. Entries may therefore be moved after
// the blank one, but a changed spelling no longer matches what earlier contacts hold.
const QStringList &SegmentosDoContato()
{
    static const QStringList l{
        QString(), u"ALUMINO E INOX"_s, u"ARMARINHO"_s, u"ASSISTÊNCIA TÉCNICA"_s, u"ATACADO"_s, u"AUTOPEÇAS"_s, u"BAR"_s,
        u"BOUTIQUE"_s, u"CAFE DA MANHÃ"_s, u"CLINICA MEDICA"_s, u"COMPENSADOS E MDF"_s, u"CONFECÇÃO E FARDAMENTO"_s,
        u"CONSUMIDOR FINAL"_s, u"CONVENIÊNCIA"_s, u"CORTINAS E PERSIANAS"_s, u"DISTRIBUIDORA DE BEBIDAS"_s, u"ESTIVAS"_s,
        u"FERRAGENS"_s, u"FOGOS E ARTIFÍCIOS"_s, u"INDUSTRIA"_s, u"INDUSTRIA E PEÇAS"_s, u"INSTALADOR"_s, u"LANCHONETE"_s,
        u"LOJA VIRTUAL"_s, u"MARCENEIRO"_s, u"MATERIAIS ELÉTRICOS"_s, u"MATERIAL DE CONSTRUÇÃO"_s,
        u"MERCADINHO E AÇOUGUE"_s, u"NAUTICA E PESCA"_s, u"ÓTICA"_s, u"PADARIA"_s, u"PAPELARIA"_s,
        u"PRODUTOS ESPORTIVOS"_s, u"REFRIGERÇÃO"_s, u"REPRESENTAÇÃO"_s, u"RESTAURANTE"_s, u"REVENDA"_s,
        u"SALAO DE BELEZA"_s, u"SAPATRIA E SANDÁLIAS"_s, u"SERRALHEIRO"_s, u"TÉCNICO"_s, u"TINTAS"_s, u"VARIEDADES"_s,
        u"VENDAS EM LICITAÇÃO"_s};
    return l;
}

// Controls are created in the order in which the user visits them, because Qt's default tab order
// follows creation.
TF_Contato::TF_Contato(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_Contato"_s);
    setWindowTitle(u"Atendimento Telefônico"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    // Each call adds the next row of the form, so the order of the calls below is the order on the
    // screen.
    const auto caixa = [&](const char *nome, const QString &rotulo, int tamanho) {
        QLineEdit *e = CaixaDoCadastro(this, nome, tamanho);
        teclas->Avancar(e);
        campos->addRow(rotulo, e);
        return e;
    };
    const auto lista = [&](const char *nome, const QString &rotulo, const QStringList &itens, bool editavel) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(editavel);
        c->addItems(itens);
        teclas->Avancar(c);
        campos->addRow(rotulo, c);
        return c;
    };
    DBEdit3 = caixa("DBEdit3", u"DDD:"_s, 3);
    DBEdit1 = caixa("DBEdit1", u"Fone:"_s, 10);
    DBEdit2 = caixa("DBEdit2", u"Contato:"_s, 40);
    EmMaiusculas(DBEdit2);
    DBEdit4 = caixa("DBEdit4", u"E-mail:"_s, 60);
    EmMinusculas(DBEdit4);
    DBEdit5 = caixa("DBEdit5", u"Celular:"_s, 8);
    DBEdit6 = caixa("DBEdit6", u"Loja:"_s, 60);
    cbcidade = lista("cbcidade", u"Cidade:"_s, {}, true);
    // The cities are read again as the field is entered: one registered
    // while this screen stayed open is offered.
    cbcidade->installEventFilter(this);
    cbmidia = lista("cbmidia", u"Mídia:"_s, MidiasDoContato(), false);
    cbstatus = lista("cbstatus", u"Status:"_s, StatusDoContato(), false);
    cbgrupo = lista("cbgrupo", u"Segmento:"_s, SegmentosDoContato(), false);
    auto *motivo = new QHBoxLayout;
    // Both lists are read again as they drop down: reasons and bookings
    // that other terminals made while this screen stayed open.
    auto *motivos = new ui::ListaAoAbrir(this);
    // Dropping the reasons down starts over from the first one.
    motivos->antes = [this] {
        RecarregarMotivos();
        // RecarregarMotivos puts the earlier choice back, so this has to come after it. An empty
        // list gets -1, which is no choice at all.
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    };
    ComboBox1 = motivos;
    ComboBox1->setObjectName(u"ComboBox1"_s);
    teclas->Avancar(ComboBox1);
    SpeedButton11 = new QPushButton(u"..."_s, this);
    SpeedButton11->setObjectName(u"SpeedButton11"_s);
    SpeedButton11->setToolTip(u"Motivos de Chamadas ao Suporte"_s);
    // Push buttons in a QDialog are auto-default, and Enter in a field could press this one and
    // open the reasons screen.
    SpeedButton11->setAutoDefault(false);
    motivo->addWidget(ComboBox1, 1);
    motivo->addWidget(SpeedButton11);
    ui::TeclasDaTela::de(this).enterPassa({SpeedButton11});
    campos->addRow(u"Motivo:"_s, motivo);
    // The technicians are read again as the list drops down, as the reasons
    // and the hours are: one activated meanwhile is offered, the chosen one
    // stays chosen.
    auto *operadores = new ui::ListaAoAbrir(this);
    operadores->antes = [this] {
        // An exception must not travel out of a handler into Qt's event loop, so it ends here as a
        // message. The handler for the hours needs no such block, since HorasLivres catches its
        // own errors.
        try {
            PreencherOperadores();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
    cboper = operadores;
    cboper->setObjectName(u"cboper"_s);
    teclas->Avancar(cboper);
    campos->addRow(u"Operador:"_s, cboper);
    auto *retorno = new QHBoxLayout;
    chkRetorno = new QCheckBox(this);
    chkRetorno->setObjectName(u"chkRetorno"_s);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(u"DateTimePicker1"_s);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(u"dd/MM/yyyy"_s);
    auto *horas = new ui::ListaAoAbrir(this);
    horas->antes = [this] { HorasLivres(); };
    ComboBox2 = horas;
    ComboBox2->setObjectName(u"ComboBox2"_s);
    // An hour outside the free ones can be typed; ComboBox2Exit then checks its form and that it
    // is not past.
    ComboBox2->setEditable(true);
    retorno->addWidget(chkRetorno);
    retorno->addWidget(DateTimePicker1);
    retorno->addWidget(ComboBox2);
    campos->addRow(u"Retorno:"_s, retorno);
    // The tick is the return day's own: Enter and Tab go from the operator
    // straight to the day, then to its hour.
    chkRetorno->setFocusPolicy(Qt::ClickFocus);
    teclas->Avancar(DateTimePicker1);
    teclas->Avancar(ComboBox2);
    auto *quem = new QGroupBox(this);
    auto *lq = new QHBoxLayout(quem);
    rbPorNos = new QRadioButton(u"Por Nós"_s, quem);
    rbPeloCliente = new QRadioButton(u"Pelo Cliente"_s, quem);
    rbPorNos->setObjectName(u"rbPorNos"_s);
    rbPeloCliente->setObjectName(u"rbPeloCliente"_s);
    lq->addWidget(rbPorNos);
    lq->addWidget(rbPeloCliente);
    teclas->Avancar(rbPorNos);
    teclas->Avancar(rbPeloCliente);
    raiz->addWidget(quem);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    raiz->addWidget(Memo1, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BitBtn1 = BotaoDaBarra(this, botoes, "BitBtn1", u"&Salvar"_s);
    BitBtn2 = BotaoDaBarra(this, botoes, "BitBtn2", u"&Fechar"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Contato::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    connect(SpeedButton11, &QPushButton::clicked, this, &TF_Contato::SpeedButton11Click);
    connect(DBEdit1, &QLineEdit::editingFinished, this, &TF_Contato::DBEdit1Exit);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &TF_Contato::DBEdit4Exit);
    // A new day or operator changes which hours are free, so both signals fill the hour list
    // again.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TF_Contato::HorasLivres);
    connect(cboper, &QComboBox::currentTextChanged, this, &TF_Contato::HorasLivres);
    for (QWidget *w : QList<QWidget *>{cboper, DateTimePicker1, ComboBox2})
        w->installEventFilter(this);
    // An editable combo box is two widgets, the box and its line edit, and both are watched.
    // lineEdit() is null until the box is editable, so this has to come after setEditable(true).
    for (QComboBox *c : {cbcidade, ComboBox2})
        c->lineEdit()->installEventFilter(this);
    resize(560, 640);
}

TF_Contato::~TF_Contato()
{
    DesligarDoFormulario(this);
}

// Built anew on the menu's connection at each call; callers use it for one operation and keep
// nothing between calls.
AtendimentoTelefonico TF_Contato::atendimento()
{
    return AtendimentoTelefonico(m_contexto.DM().Conexao());
}

// The user's reach over the agenda is read from which menu items are enabled for them, so these
// strings have to match the menu's item names. Both flags are passed on as they are, together with
// the user, operator and sector of the session.
VisaoDaAgenda VisaoDoUsuario(const shell::IContextoDoMenu &contexto)
{
    VisaoDaAgenda v;
    v.todas = contexto.ItemHabilitado(u"Visualizartodasastarefasagendadas1"_s);
    v.mesmoSetor = contexto.ItemHabilitado(u"GerenciarAgendadeTodosdoMesmoSetor1"_s);
    v.usuario = contexto.UsuarioAtual().CDUSU();
    v.operador = contexto.Sessao().operador;
    v.setor = contexto.Sessao().setor;
    return v;
}

void TF_Contato::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || !m_primeiraVez)
        return;
    m_primeiraVez = false;
    try {
        // Completes a city the caller may have set before showing the dialog. PreencherCidades
        // then keeps that text while it loads the list.
        cbcidade->setEditText(atendimento().CompletarCidade(cbcidade->currentText()));
        PreencherCidades();
        PreencherOperadores();
        PreencherMotivos();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Has to follow the lists, because it looks for the session's operator among the loaded ones.
    // It runs even when a read failed, so the form still gets its starting values.
    Limpar();
}

// With Tag 0 the contact's own fields are emptied or set to defaults. Otherwise they keep what the
// caller put there, while the return day and hour are set anew in both cases.
void TF_Contato::Limpar()
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    if (Tag == 0) {
        for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit4, DBEdit5, DBEdit6})
            e->clear();
        Memo1->clear();
        // Builds the "city-state" form: "RECIFE " and "PE" give "RECIFE-PE".
        cbcidade->setEditText(emp.CIDEMP().trimmed() + u"-"_s + emp.ESTEMP().trimmed());
        const int i = cboper->findText(m_contexto.Sessao().operador.trimmed());
        if (i >= 0)
            cboper->setCurrentIndex(i);
        for (QComboBox *c : {cbmidia, cbstatus, cbgrupo})
            c->setCurrentIndex(0);
    }
    DBEdit3->setText(emp.DDDEMP().trimmed());
    const QDate hoje = m_contexto.Relogio().today();
    // Keeps past days off the calendar. As this runs after each saved contact, a screen left open
    // overnight gets the new day's limit with the next one.
    DateTimePicker1->setMinimumDate(hoje);
    DateTimePicker1->setDate(hoje);
    chkRetorno->setChecked(true);
    rbPorNos->setChecked(true);
    // Called outright because setDate emits dateChanged only when the day differs, and the contact
    // just saved may have taken one of today's hours.
    HorasLivres();
    // HorasLivres leaves its suggestion as the text; "08:00" steps in when there is none.
    ComboBox2->setEditText(ComboBox2->currentText().isEmpty() ? u"08:00"_s : ComboBox2->currentText());
    DBEdit1->setFocus();
}

// Looks for a known contact by area code and number. A match overwrites the name and e-mail and
// moves to the name; without one, what was typed stays.
void TF_Contato::DBEdit1Exit()
{
    try {
        const auto achado =
            atendimento().PeloTelefone(DBEdit3->text(), DBEdit1->text(), m_contexto.ConfigAtual().CODCONS());
        if (!achado)
            return;
        DBEdit2->setText(achado->nome);
        DBEdit4->setText(achado->email);
        DBEdit2->setFocus();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// The e-mail is optional, so an empty one passes. The signal ignores the result, but BitBtn1Click
// uses it to stop the saving.
bool TF_Contato::DBEdit4Exit()
{
    const QString email = DBEdit4->text().trimmed();
    if (email.isEmpty() || EmailValido(email))
        return true;
    MensagemOK(u"Email inválido"_s);
    DBEdit4->setFocus();
    return false;
}

bool TF_Contato::cbcidadeExit()
{
    bool ok = false;
    try {
        // The completed text is what gets checked and shown, so a partly typed city can pass once
        // it has been completed.
        const QString cidade = atendimento().CompletarCidade(cbcidade->currentText());
        if (cidade != cbcidade->currentText())
            cbcidade->setEditText(cidade);
        ok = atendimento().CidadeCadastrada(cidade);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // A failed read counts as not valid, which keeps BitBtn1Click from saving an unchecked
        // city.
        return false;
    }
    if (!ok) {
        MensagemOK(u"Cidade não cadastrada!"_s);
        cbcidade->setFocus();
    }
    return ok;
}

void TF_Contato::PreencherCidades()
{
    const QString digitada = cbcidade->currentText();
    // Read before the list is cleared, so an error leaves the old cities in place. Clearing also
    // wipes the typed text, which is why it was taken first and is put back at the end.
    const QStringList cidades = atendimento().Cidades();
    const QSignalBlocker bloqueio(cbcidade);
    cbcidade->clear();
    cbcidade->addItems(cidades);
    cbcidade->setEditText(digitada);
}

bool TF_Contato::eventFilter(QObject *objeto, QEvent *evento)
{
    // For an editable box, the event may come from the box or from its line edit; either counts as
    // the field.
    const auto dentro = [objeto](QComboBox *c) { return objeto == c || objeto == c->lineEdit(); };
    if (objeto == cbcidade && evento->type() == QEvent::FocusIn) {
        try {
            PreencherCidades();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    } else if (objeto == cboper && evento->type() == QEvent::FocusIn) {
        // Entered by the keys, the operator is chosen with the arrows and
        // its list never drops down: it is read again here as well.
        try {
            PreencherOperadores();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    } else if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // A field is left when the focus goes to another control of this
        // screen: not when its own list drops down, a message box takes the
        // window or the screen closes.
        if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
            return QDialog::eventFilter(objeto, evento);
        // Queued because, during FocusOut, the focus has not yet settled on its next widget. When
        // the call runs, it checks that the screen is still visible and that the focus is really
        // outside the field, so a passing change triggers nothing. If the dialog is destroyed
        // first, Qt drops the call.
        const auto aoSair = [this](QWidget *campo, void (TF_Contato::*saida)()) {
            QMetaObject::invokeMethod(
                this,
                [this, campo, saida] {
                    if (isVisible() && !campo->hasFocus() && !campo->isAncestorOf(QApplication::focusWidget()))
                        (this->*saida)();
                },
                Qt::QueuedConnection);
        };
        if (dentro(cbcidade))
            aoSair(cbcidade, &TF_Contato::SaidaDaCidade);
        else if (objeto == cboper)
            aoSair(cboper, &TF_Contato::cboperExit);
        else if (objeto == DateTimePicker1)
            aoSair(DateTimePicker1, &TF_Contato::DateTimePicker1Exit);
        else if (dentro(ComboBox2))
            aoSair(ComboBox2, &TF_Contato::SaidaDaHora);
    }
    return QDialog::eventFilter(objeto, evento);
}

// Adapts cbcidadeExit, which returns bool, to the void member pointer that the event filter takes.
// SaidaDaHora does the same for ComboBox2Exit.
void TF_Contato::SaidaDaCidade()
{
    cbcidadeExit();
}

void TF_Contato::SaidaDaHora()
{
    ComboBox2Exit();
}

void TF_Contato::cboperExit()
{
    // The return day is chosen next, on its calendar.
    DateTimePicker1->setFocus(Qt::TabFocusReason);
    // The picker drops its calendar only for a press on its arrow, which it
    // draws as a combo box's.
    QStyleOptionComboBox opcao;
    // Takes size, state and direction from the picker, so the style gives the arrow's place in the
    // picker's own coordinates, whatever the style or the width.
    opcao.initFrom(DateTimePicker1);
    opcao.editable = true;
    opcao.frame = true;
    opcao.subControls = QStyle::SC_All;
    const QPoint seta = DateTimePicker1->style()
                            ->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, DateTimePicker1)
                            .center();
    // Lives on the stack, since sendEvent delivers it at once and does not take ownership.
    QMouseEvent aperto(QEvent::MouseButtonPress, QPointF(seta), DateTimePicker1->mapToGlobal(QPointF(seta)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(DateTimePicker1, &aperto);
}

// The hours are read before the list drops down, so it opens with those of the day just chosen.
void TF_Contato::DateTimePicker1Exit()
{
    HorasLivres();
    ComboBox2->showPopup();
}

void TF_Contato::PreencherOperadores()
{
    const QString atual = cboper->currentText();
    // Clearing and refilling would emit currentTextChanged at each step and make HorasLivres query
    // for operators nobody chose.
    const QSignalBlocker bloqueio(cboper);
    cboper->clear();
    cboper->addItems(atendimento().Operadores(VisaoDoUsuario(m_contexto)));
    // The user's own name is always on offer when the session has one. With BIA and CARLOS in the
    // list, ANA in the session and nothing chosen yet, ANA is added third and selected.
    const QString proprio = m_contexto.Sessao().operador.trimmed();
    if (!proprio.isEmpty() && cboper->findText(proprio) < 0)
        cboper->addItem(proprio);
    // A contact being rescheduled keeps the operator its caller gave it,
    // even one the user's own list would not offer.
    if (!atual.trimmed().isEmpty() && cboper->findText(atual) < 0)
        cboper->addItem(atual);
    // An earlier choice wins over the user's own name. If neither is found, the -1 becomes 0 and
    // the first operator is taken.
    cboper->setCurrentIndex(std::max(0, cboper->findText(atual.isEmpty() ? proprio : atual)));
}

// Runs on a change of day or operator, before the list drops down and from Limpar. Each run
// replaces the hour in the field with the suggestion, even one the user typed.
void TF_Contato::HorasLivres()
{
    try {
        // The query comes before the clearing, so when it fails the hours already listed stay.
        const auto r = atendimento().HorasLivres(DateTimePicker1->date(), cboper->currentText(), m_contexto.Relogio().now());
        const QSignalBlocker bloqueio(ComboBox2);
        ComboBox2->clear();
        ComboBox2->addItems(r.livres);
        ComboBox2->setEditText(r.sugestao);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Tells whether the return can be booked at this day and hour. Without an operator it only sends
// the focus there, with no message.
bool TF_Contato::ComboBox2Exit()
{
    if (cboper->currentText().trimmed().isEmpty()) {
        cboper->setFocus();
        return false;
    }
    const QTime hora = QTime::fromString(ComboBox2->currentText().trimmed(), u"HH:mm"_s);
    // The chosen time has no seconds: with the clock at 14:30:20, today's 14:30 is already past
    // and refused, while 14:31 is accepted. An empty or malformed hour gives an invalid QTime and
    // is refused too.
    if (!hora.isValid() || QDateTime(DateTimePicker1->date(), hora) < m_contexto.Relogio().now()) {
        MostraMensagem(u"Você não pode escolher esta Data"_s);
        if (isVisible())
            ComboBox2->showPopup();
        return false;
    }
    return true;
}

void TF_Contato::PreencherMotivos()
{
    ComboBox1->clear();
    // The code is padded to three digits: 7 becomes "007 - ...", while 1234 keeps its four. This
    // whole text is stored with the contact and is also how RecarregarMotivos finds the choice
    // again, so changing the format affects both.
    for (const CodigoEDescricao &m : ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).MotivosDeChamado())
        ComboBox1->addItem(u"%1 - %2"_s.arg(m.codigo, 3, 10, QLatin1Char('0')).arg(m.descricao));
}

// For the caller that reschedules a contact: selects its operator, adding the name if the list
// lacks it. PreencherOperadores keeps this choice at the first showing. With Tag 0, however,
// Limpar goes back to the session's operator.
void TF_Contato::OperadorDoContato(const QString &operador)
{
    const QString o = operador.trimmed();
    if (o.isEmpty())
        return;
    if (cboper->findText(o) < 0)
        cboper->addItem(o);
    cboper->setCurrentIndex(cboper->findText(o));
}

void TF_Contato::RecarregarMotivos()
{
    const QString atual = ComboBox1->currentText();
    try {
        PreencherMotivos();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // A reason that was removed or renamed is no longer found, and the first one is taken in its
    // place.
    ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(atual)));
}

void TF_Contato::SpeedButton11Click()
{
    try {
        TF_CadMotCham::ExecutarMotivos(m_contexto, this);
        RecarregarMotivos();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Contato::BitBtn1Click()
{
    if (DBEdit2->text().trimmed().isEmpty()) {
        MensagemOK(u"Por favor informe o contato!"_s);
        DBEdit2->setFocus();
        return;
    }
    // Each check shows its own message and moves the focus, so nothing is added here. The first
    // failure stops the rest, which keeps it to one message at a time.
    if (!DBEdit4Exit() || !cbcidadeExit())
        return;
    // The return hour is checked against the clock once an operator is
    // chosen; a contact without one is kept all the same, nobody's call yet.
    if (!cboper->currentText().trimmed().isEmpty() && !ComboBox2Exit())
        return;
    // The lists go in as their visible text, not as codes or positions.
    ContatoTelefonico c;
    c.decont = DBEdit2->text();
    c.dddcont = DBEdit3->text();
    c.fonecont = DBEdit1->text();
    c.emailcont = DBEdit4->text();
    c.celular = DBEdit5->text();
    c.loja = DBEdit6->text();
    c.cidade = cbcidade->currentText();
    c.obscont = Memo1->toPlainText();
    c.motivo = ComboBox1->currentText();
    c.operador = cboper->currentText();
    c.hrAgend = ComboBox2->currentText();
    c.status = cbstatus->currentText();
    c.midia = cbmidia->currentText();
    c.grupocli = cbgrupo->currentText();
    c.dtRetorno = DateTimePicker1->date();
    c.porNos = rbPorNos->isChecked();
    // A blank or non-numeric text converts to 0, and the same holds for emporc.
    c.nrorc = nrorc.trimmed().toInt();
    c.emporc = emporc.trimmed().toInt();
    try {
        // remarcar is passed only when rescheduling; otherwise 0 goes in its place, whatever the
        // member holds.
        atendimento().Salvar(c, m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU(),
                             m_contexto.Relogio().now(), Tag == 1 ? remarcar : 0);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The form keeps all that was typed, so the user can try again.
        return;
    }
    if (Tag == 1) {
        // Set back before closing, so the same dialog shown again would save a new contact instead
        // of rescheduling the old one.
        Tag = 0;
        accept();
        return;
    }
    // A new contact leaves the dialog open and ready for the next call.
    Limpar();
}

} // namespace vx::registers
