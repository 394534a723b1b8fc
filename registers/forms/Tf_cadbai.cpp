/*
 * Builds a card for one district and keeps its record in m_bairro, whose autocod tells a loaded
 * row from a blank card. Showing the window runs FormShow, which blanks the card and fills the
 * lists. From there a lookup can bring a stored row in through carregar, and the buttons save or
 * delete it. Tag, debai, codcid and TextoCidade must be set before the show, because FormShow
 * reads them. After a successful save or delete the card is blanked again, except that a save with
 * Tag 1 closes the dialog.
 */
#include "registers/forms/Tf_cadbai.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/forms/Controles.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

Tf_cadbai::Tf_cadbai(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_cadbai"_s);
    setWindowTitle(u"Cadastro de Bairros"_s);
    const TStyles &estilo = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    cbCidade = new QComboBox(this);
    cbCidade->setObjectName(u"cbCidade"_s);
    cbCidade->installEventFilter(this);
    campos->addRow(u"Cidade"_s, cbCidade);
    edtBairro = new QLineEdit(this);
    edtBairro->setObjectName(u"edtBairro"_s);
    edtBairro->setMaxLength(TamanhoDoNome);
    edtBairro->installEventFilter(this);
    EmMaiusculas(edtBairro);
    btF2 = new QPushButton(u"F2"_s, this);
    btF2->setObjectName(u"btF2"_s);
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press
    // this one and open the lookup.
    btF2->setAutoDefault(false);
    // Enter goes from the name straight to the postal code.
    btF2->setFocusPolicy(Qt::NoFocus);
    auto *linhaDoBairro = new QHBoxLayout;
    linhaDoBairro->addWidget(edtBairro, 1);
    linhaDoBairro->addWidget(btF2);
    campos->addRow(u"Bairro"_s, linhaDoBairro);
    connect(btF2, &QPushButton::clicked, this, &Tf_cadbai::ConsultarBairro);
    edtCep = new QLineEdit(this);
    edtCep->setObjectName(u"edtCep"_s);
    edtCep->setInputMask(u"99.999-999;_"_s);
    edtCep->installEventFilter(this);
    campos->addRow(u"CEP"_s, edtCep);
    ui::TeclasDaTela::de(this).enterAvanca({edtBairro, edtCep});
    cbZona = new QComboBox(this);
    cbZona->setObjectName(u"cbZona"_s);
    campos->addRow(u"Zona"_s, cbZona);
    // The buttons sit on a panel in the theme's secondary colour.
    QFrame *painel = ui::controles::faixa(this, "Panel1", estilo.SecondaryColor);
    raiz->addWidget(painel);
    auto *barra = new QVBoxLayout(painel);
    BarraDoCadastro(this, barra, {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"}, BitBtn1, BitBtn2, BitBtn3, BitBtn4);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_cadbai::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_cadbai::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_cadbai::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

void Tf_cadbai::showEvent(QShowEvent *evento)
{
    // FormShow wipes the fields, so a show event that AberturaDaJanela turns down goes to the base
    // class alone and leaves what was typed.
    if (!ui::AberturaDaJanela(evento)) {
        QDialog::showEvent(evento);
        return;
    }
    FormShow();
    QDialog::showEvent(evento);
}

// Refills the city list with all cities or just the one in codcid, keeping the chosen city by its
// code, since its position differs between the two lists. If that code is gone, Qt leaves the
// first added entry selected.
void Tf_cadbai::cidades(bool todas)
{
    const QVariant atual = cbCidade->currentData();
    cbCidade->clear();
    ConsultasDoCadastroDeClientes consultas(m_contexto.DM().Conexao());
    for (const CodigoEDescricao &c : todas ? consultas.CidadesComUf() : consultas.CidadeComUf(codcid.toInt()))
        cbCidade->addItem(c.descricao, c.codigo);
    if (atual.isValid() && cbCidade->findData(atual) >= 0)
        cbCidade->setCurrentIndex(cbCidade->findData(atual));
}

void Tf_cadbai::FormShow()
{
    // Drops the autocod of the district shown before; otherwise BitBtn3Click would still delete
    // that one from a blank card.
    m_bairro = Bairro();
    if (Tag == 1)
        m_bairro.debai = debai;
    mostrarNome(m_bairro.debai.toUpper());
    edtCep->clear();
    cidades(false);
    cbZona->clear();
    for (const CodigoEDescricao &z : ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).Zonas())
        cbZona->addItem(z.descricao, z.codigo);
    cbZona->setCurrentIndex(-1);
    // Despite its name, TextoCidade holds the city's code as text. A code missing even from the
    // full list gives index -1, and a save then passes codcid 0.
    if (!TextoCidade.isEmpty()) {
        if (cbCidade->findData(TextoCidade.toInt()) < 0)
            cidades(true);
        cbCidade->setCurrentIndex(cbCidade->findData(TextoCidade.toInt()));
    }
    edtBairro->setFocus();
}

void Tf_cadbai::mostrarNome(const QString &nome)
{
    // A name is typed with twenty characters at most; one already kept (or
    // handed over) with more, up to the column's thirty, is shown and saved
    // whole rather than cut by the box.
    edtBairro->setMaxLength(std::max<qsizetype>(TamanhoDoNome, nome.size()));
    // The limit has to be set first, as setText cuts to it: a 26-letter name raises it to 26, and
    // a following 12-letter one brings it back to 20.
    edtBairro->setText(nome);
}

void Tf_cadbai::carregar(int autocod)
{
    const std::optional<Bairro> b = CadastroDeBairros(m_contexto.DM().Conexao()).Carregar(autocod);
    // A code without a row leaves the card and m_bairro untouched.
    if (!b)
        return;
    m_bairro = *b;
    if (cbCidade->findData(b->codcid) < 0)
        cidades(true);
    cbCidade->setCurrentIndex(cbCidade->findData(b->codcid));
    mostrarNome(b->debai);
    edtCep->setText(b->cep);
    cbZona->setCurrentIndex(cbZona->findData(b->codzona));
    edtBairro->setFocus();
}

void Tf_cadbai::BitBtn1Click()
{
    // Cleared before FormShow, which would otherwise put debai back in the name, and the next save
    // would close the dialog.
    Tag = 0;
    FormShow();
}

void Tf_cadbai::BitBtn2Click()
{
    m_bairro.codcid = cbCidade->currentData().toInt();
    m_bairro.debai = edtBairro->text();
    // A masked edit's text keeps the separators: 69000000 typed is passed on as 69.000-000.
    m_bairro.cep = edtCep->text();
    // With no zone chosen, as FormShow leaves it or when carregar finds no entry for the stored
    // one, zone 1 is saved.
    m_bairro.codzona = cbZona->currentText().isEmpty() ? 1 : cbZona->currentData().toInt();
    try {
        CadastroDeBairros(m_contexto.DM().Conexao()).Salvar(m_bairro);
    } catch (const Error &e) {
        // The fields stay as typed for another try, with the focus on the city if none was chosen,
        // else on the name.
        MensagemOK(e.message());
        (m_bairro.codcid <= 0 ? static_cast<QWidget *>(cbCidade) : edtBairro)->setFocus();
        return;
    }
    if (Tag == 1) {
        accept();
        return;
    }
    FormShow();
}

void Tf_cadbai::BitBtn3Click()
{
    Tag = 0;
    // Only a loaded district can be deleted, so a blank card returns without asking.
    if (m_bairro.autocod <= 0 || !MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        CadastroDeBairros(m_contexto.DM().Conexao()).Excluir(m_bairro.autocod);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    FormShow();
}

bool Tf_cadbai::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == cbCidade && evento->type() == QEvent::FocusIn) {
        // The list may hold just one city until now; returning false lets the box still handle its
        // focus.
        cidades(true);
        return false;
    }
    if (evento->type() != QEvent::KeyPress || (objeto != edtBairro && objeto != edtCep))
        return QDialog::eventFilter(objeto, evento);
    if (static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        ConsultarBairro();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void Tf_cadbai::ConsultarBairro()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"debai"_s, u"t_cid.autocod"_s, u"decid"_s};
    // Titles pair with campos by position, while the returned autocod is what carregar takes.
    p.titulos = {u"Descrição"_s, u"Código"_s, u"Cidade"_s};
    p.tabela = u"t_bai,t_cid"_s;
    p.campoRetorno = u"autocod"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido())
        carregar(r.valor.toInt());
    edtBairro->setFocus();
}

} // namespace vx::registers
