/*
 * Edits one vehicle or purchase order record in a modal dialog whose captions and fields change
 * for a pet shop. execute copies the record into the boxes and waits in exec(); Button1Click
 * writes the boxes back into m_veiculo and accepts, and execute then returns that member. A
 * cancelled dialog returns the record as it was passed in, so a caller that must tell the two
 * apart asks Salvo(). SomenteLeitura has to come before execute, which doesn't return until the
 * dialog is closed.
 */
#include "sales/forms/Tf_CadOCVeic.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/consultation/ReferenciaDoPedido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// Builds the "city-state" text of the city boxes: " CURITIBA " and "PR" give "CURITIBA-PR".
// Button1Click takes the two parts back out with CidadeEUF.
QString cidadeDaEmpresa(const QString &cidade, const QString &uf)
{
    return cidade.trimmed() + u"-"_s + uf.trimmed();
}

} // namespace

Tf_CadOCVeic::Tf_CadOCVeic(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_CadOCVeic"_s);
    setWindowTitle(u"Cadastro de Ordem de Compras / Veiculos:"_s);
    // CustomizeWindowHint with only the title hint asks for a frame without a close button,
    // leaving Button1 and Esc, in the fields eventFilter accepts, as the ways out.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AplicarFundoDoTema(this, contexto);
    auto *g = new QGridLayout(this);
    int linha = 0;
    // Creates a label and its box through references to the members and puts both on one grid row;
    // linha advances only after the second is placed. The caption is set further down, as it
    // depends on the pet shop mode.
    const auto campo = [&](QLabel *&rotulo, QLineEdit *&caixa, const char *nome) {
        rotulo = new QLabel(this);
        caixa = new QLineEdit(this);
        caixa->setObjectName(QString::fromLatin1(nome));
        // Everything is kept in capitals.
        connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString &t) {
            if (t != t.toUpper()) {
                // setText moves the cursor to the end, so its place is put back: an "x" typed into
                // "ABCD" after the B leaves the cursor at 3, and it stays at 3 in "ABXCD". setText
                // doesn't emit textEdited, so this slot doesn't call itself.
                const int c = caixa->cursorPosition();
                caixa->setText(t.toUpper());
                caixa->setCursorPosition(c);
            }
        });
        g->addWidget(rotulo, linha, 0);
        g->addWidget(caixa, linha++, 1);
        caixa->installEventFilter(this);
        ui::TeclasDaTela::de(this).enterAvanca({caixa});
    };
    campo(lbPlaca, edPlaca, "edPlaca");
    campo(lbModelo, edModelo, "edModelo");
    campo(lbMarca, edMarca, "edMarca");
    campo(lbAnoFab, EdAnoFab, "EdAnoFab");
    campo(lbAnoMod, edAnoMod, "edAnoMod");
    campo(lbChassi, EdChassi, "EdChassi");
    lbAniversario = new QLabel(u"Aniversário:"_s, this);
    dtAniversario = new QDateEdit(this);
    dtAniversario->setObjectName(u"dtAniversario"_s);
    dtAniversario->setCalendarPopup(true);
    dtAniversario->setDisplayFormat(u"dd/MM/yyyy"_s);
    g->addWidget(lbAniversario, linha, 0);
    g->addWidget(dtAniversario, linha++, 1);
    CheckBox1 = new QCheckBox(u"Autoriza a reutilização"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->installEventFilter(this);
    ui::TeclasDaTela::de(this).enterAvanca({dtAniversario, CheckBox1});
    g->addWidget(CheckBox1, linha++, 1);
    const auto cidade = [&](QLabel *&rotulo, QComboBox *&caixa, const QString &titulo, const char *nome) {
        rotulo = new QLabel(titulo, this);
        caixa = new QComboBox(this);
        caixa->setObjectName(QString::fromLatin1(nome));
        // Editable, so a city that isn't in the list can be typed.
        caixa->setEditable(true);
        caixa->installEventFilter(this);
        ui::TeclasDaTela::de(this).enterAvanca({caixa});
        g->addWidget(rotulo, linha, 0);
        g->addWidget(caixa, linha++, 1);
    };
    cidade(lbOrigem, cbcidorig, u"Cidade de Origem"_s, "cbcidorig");
    cidade(lbDestino, cbciddest, u"Cidade de Destino"_s, "cbciddest");
    Button1 = new QPushButton(u"Salvar"_s, this);
    Button1->setObjectName(u"Button1"_s);
    // Without this the dialog would treat the button as its default, and Enter in a field could
    // save the record.
    Button1->setAutoDefault(false);
    Button1->installEventFilter(this);
    g->addWidget(Button1, linha, 1, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &Tf_CadOCVeic::Button1Click);

    const bool petshop = m_contexto.Sessao().petshop;
    lbPlaca->setText(petshop ? u"Animal:"_s : u"O.C./ Placa:"_s);
    lbModelo->setText(petshop ? u"Raça"_s : u"Descrição/Modelo:"_s);
    lbMarca->setText(petshop ? u"Responsável:"_s : u"Respons./Marca:"_s);
    lbChassi->setText(petshop ? u"Obs:"_s : u"Identificador/Chassi:"_s);
    lbAnoFab->setText(u"AnoFab"_s);
    lbAnoMod->setText(u"AnoMod"_s);
    // The casts give the braced list one element type. The years and the birthday exclude each
    // other: a pet shop sees the birthday, the others the years, and Button1Click writes back by
    // the same rule.
    for (QWidget *w : {static_cast<QWidget *>(lbAnoFab), static_cast<QWidget *>(EdAnoFab),
                       static_cast<QWidget *>(lbAnoMod), static_cast<QWidget *>(edAnoMod)})
        w->setVisible(!petshop);
    lbAniversario->setVisible(petshop);
    dtAniversario->setVisible(petshop);
    // The cities travel only where orders are replicated between stores.
    const bool cidades = m_contexto.Sessao().replicaSN == u"S"_s;
    for (QWidget *w : {static_cast<QWidget *>(lbOrigem), static_cast<QWidget *>(cbcidorig),
                       static_cast<QWidget *>(lbDestino), static_cast<QWidget *>(cbciddest)})
        w->setVisible(cidades);
}

// The flag turns the button into a plain reject and keeps eventFilter from loading the cities.
// Nothing clears it, so the dialog stays in view mode for the rest of its life.
void Tf_CadOCVeic::SomenteLeitura()
{
    m_visualizacao = true;
    Button1->setText(u"Fechar"_s);
    for (QLineEdit *e : {edPlaca, edModelo, edMarca, EdAnoFab, edAnoMod, EdChassi})
        e->setReadOnly(true);
    CheckBox1->setEnabled(false);
}

TT_VEICULOS Tf_CadOCVeic::execute(const TT_VEICULOS &vT_VEICULOS)
{
    // The dialog edits this copy; the caller's record is never touched. Resetting m_salvo lets the
    // same dialog be executed again without reporting the earlier save.
    m_veiculo = vT_VEICULOS;
    m_salvo = false;
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const QString daEmpresa = cidadeDaEmpresa(emp.CIDEMP(), emp.ESTEMP());
    // Each box goes back to a single entry, the company's own city. preencherCidades relies on
    // that count to see that the full list hasn't been loaded.
    for (QComboBox *c : {cbcidorig, cbciddest}) {
        c->clear();
        c->addItem(daEmpresa);
        c->setCurrentIndex(0);
    }
    edPlaca->setText(m_veiculo.PLACA().trimmed());
    edModelo->setText(m_veiculo.MODELO().trimmed());
    edMarca->setText(m_veiculo.MARCAVEIC().trimmed());
    EdAnoFab->setText(m_veiculo.ANOFAB().trimmed());
    edAnoMod->setText(m_veiculo.ANOMOD().trimmed());
    EdChassi->setText(m_veiculo.IDCHASSI().trimmed());
    CheckBox1->setChecked(m_veiculo.AUTREPET().trimmed() == u"S"_s);
    // setEditText changes the shown text without adding an entry. A record with no city leaves the
    // box on the company's city chosen above.
    if (!m_veiculo.CIDORIG().trimmed().isEmpty())
        cbcidorig->setEditText(m_veiculo.CIDORIG().trimmed() + u"-"_s + m_veiculo.UFORIG().trimmed());
    if (!m_veiculo.CIDDEST().trimmed().isEmpty())
        cbciddest->setEditText(m_veiculo.CIDDEST().trimmed() + u"-"_s + m_veiculo.UFDEST().trimmed());
    // A record without a valid birth date shows today's date; only a pet shop save writes the box
    // back.
    dtAniversario->setDate(m_veiculo.DATANASC().isValid() ? m_veiculo.DATANASC().date() : m_contexto.Relogio().today());
    edPlaca->setFocus();
    exec();
    return m_veiculo;
}

void Tf_CadOCVeic::Button1Click()
{
    // In view mode nothing is copied and m_salvo stays false.
    if (m_visualizacao) {
        reject();
        return;
    }
    // The plate is the key an earlier row of the list is replaced by.
    if (edPlaca->text().trimmed().isEmpty()) {
        // The message reuses the caption without its colon, so it reads "Animal é de..." in a pet
        // shop and "O.C./ Placa é de..." elsewhere.
        MensagemOK(u"%1 é de preenchimento obrigatório!"_s.arg(lbPlaca->text().remove(u':').trimmed()));
        edPlaca->setFocus();
        return;
    }
    // From here on nothing can refuse the save, so the record is never left half changed.
    m_veiculo.SetPLACA(edPlaca->text().trimmed());
    m_veiculo.SetMODELO(edModelo->text().trimmed());
    m_veiculo.SetMARCAVEIC(edMarca->text().trimmed());
    m_veiculo.SetIDCHASSI(EdChassi->text().trimmed());
    m_veiculo.SetAUTREPET(CheckBox1->isChecked() ? u"S"_s : u"N"_s);
    // Only the fields on display are written; the hidden years or birth date keep the record's own
    // values.
    if (m_contexto.Sessao().petshop)
        m_veiculo.SetDATANASC(dtAniversario->date().startOfDay());
    else {
        m_veiculo.SetANOFAB(EdAnoFab->text().trimmed());
        m_veiculo.SetANOMOD(edAnoMod->text().trimmed());
    }
    // Hidden city boxes keep what the record had.
    if (cbcidorig->isVisibleTo(this)) {
        const auto [cidOrig, ufOrig] = consulta::CidadeEUF(cbcidorig->currentText());
        const auto [cidDest, ufDest] = consulta::CidadeEUF(cbciddest->currentText());
        m_veiculo.SetCIDORIG(cidOrig);
        m_veiculo.SetUFORIG(ufOrig);
        m_veiculo.SetCIDDEST(cidDest);
        m_veiculo.SetUFDEST(ufDest);
    }
    m_salvo = true;
    accept();
}

void Tf_CadOCVeic::preencherCidades(QComboBox *caixa)
{
    // More than one entry means that the list is already loaded. An empty result or a failed query
    // leaves the single entry in place, and the next focus tries again.
    if (caixa->count() > 1)
        return;
    try {
        const QStringList cidades = ListasDasVendas(m_contexto.DM().Conexao()).CidadesComUf();
        if (cidades.isEmpty())
            return;
        caixa->clear();
        caixa->addItems(cidades);
        caixa->setCurrentIndex(0);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Loads the cities when a city box first gets the focus, so a dialog where they aren't used costs
// no query. The focus event itself is still passed on.
bool Tf_CadOCVeic::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && (objeto == cbcidorig || objeto == cbciddest) && !m_visualizacao)
        preencherCidades(static_cast<QComboBox *>(objeto));
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Handled here, Esc closes the dialog and is consumed. From the other boxes, such as
        // edModelo, it goes on to keyPressEvent, which drops it.
        if (tecla == Qt::Key_Escape &&
            (objeto == edPlaca || objeto == CheckBox1 || objeto == cbcidorig || objeto == cbciddest || objeto == Button1)) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// QDialog rejects on Esc by itself, so the key must be stopped before the base class sees it.
void Tf_CadOCVeic::keyPressEvent(QKeyEvent *e)
{
    // Esc closes only from the fields that allow it.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
