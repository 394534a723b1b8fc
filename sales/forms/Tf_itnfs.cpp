#include "sales/forms/Tf_itnfs.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using relatorios::ItemDaNota;

namespace {

// The grid's columns; the editable ones write their field.
enum Coluna { Codigo, Cest, Ncm, Cst, Cfop, Qtde, Und, Descricao, Fabricante, Preco, Desc, Total, Icms, Barras, Colunas };

bool editavel(int c)
{
    return c == Cest || c == Ncm || c == Cst || c == Cfop || c == Und || c == Icms || c == Barras;
}

// A letter belongs to the unit and the barcode; in every other column it
// searches by name.
bool letraEhValor(int c)
{
    return c == Und || c == Barras;
}

} // namespace

Tf_itnfs::Tf_itnfs(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_itnfs"_s);
    setWindowTitle(u"Itens da Nota Fiscal Saída"_s);
    // Its callers show it modally and free it when the modal show returns:
    // deleting itself on close would free it under them.
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Nota Nº"_s, this));
    nota = new QLabel(this);
    nota->setObjectName(u"nota"_s);
    topo->addWidget(nota, 1);
    raiz->addLayout(topo);
    DBGrid3 = new QTableWidget(0, Colunas, this);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    DBGrid3->setToolTip(u"Tecle uma letra, para buscar por nome..."_s);
    DBGrid3->setHorizontalHeaderLabels({u"Código"_s, u"CEST"_s, u"NCM"_s, u"CST"_s, u"CFOP"_s, u"Qtde"_s, u"Und"_s,
                                        u"Descrição"_s, u"Fabricante"_s, u"Preço"_s, u"Desc."_s, u"Total"_s, u"ICMS"_s,
                                        u"Código de Barras"_s});
    raiz->addWidget(DBGrid3, 1);
    lbObs = new QLabel(this);
    lbObs->setObjectName(u"lbObs"_s);
    raiz->addWidget(lbObs);
    auto *base = new QHBoxLayout;
    lbContagem = new QLabel(this);
    lbContagem->setObjectName(u"lbContagem"_s);
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(u"lbTotal"_s);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    btnFechar->setAutoDefault(false);
    base->addWidget(lbContagem);
    base->addStretch();
    base->addWidget(lbTotal);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(DBGrid3, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *c) { AoEditar(c); });
    connect(DBGrid3, &QTableWidget::currentCellChanged, this,
            [this](int linha) { lbObs->setText(linha >= 0 && linha < m_itens.size() ? m_itens.at(linha).obs : QString()); });
    AplicaEstiloNasGrades(this);
    // Each text cell takes no more than its field holds; the rate takes a
    // "." typed as its comma, so 7.5 is never read as 75.
    telas::EditarComoTexto(DBGrid3, {{Cest, 7}, {Ncm, 10}, {Cst, 3}, {Cfop, 5}, {Und, 5}, {Barras, 18}});
    ui::TeclasDaTela::de(this).colunasDecimais(DBGrid3, {Icms});
    DBGrid3->installEventFilter(this);
}

Tf_itnfs::~Tf_itnfs()
{
    // A cell still open when the window is freed hands its text over while
    // the grid goes, after this window's items are gone: nothing is heard
    // from the grid any more.
    DBGrid3->removeEventFilter(this);
    disconnect(DBGrid3, nullptr, this, nullptr);
}

void Tf_itnfs::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    if (property("codnf").isValid())
        codnf = property("codnf").toInt();
    if (property("empnf").isValid())
        empnf = property("empnf").toInt();
    if (property("modelo").isValid())
        modelo = property("modelo").toString();
    if (property("nota").isValid())
        textoDaNota = property("nota").toString();
    nota->setText(textoDaNota);
    try {
        m_itens = relatorios::ListarItensDaNota(m_contexto.DM().Conexao(), codnf, empnf, modelo);
    } catch (const Error &e) {
        m_itens.clear();
        MensagemDoErro(e);
    }
    Mostrar();
}

void Tf_itnfs::Mostrar()
{
    m_preenchendo = true;
    DBGrid3->setRowCount(int(m_itens.size()));
    Currency total;
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemDaNota &i = m_itens.at(r);
        total += i.Total();
        const QStringList c{QString::number(i.cditem), i.cest, i.ncm, i.codcst, i.cfop, NumeroExibido(i.qtde, 2), i.und, i.deitem,
                            i.mrcitem, NumeroExibido(i.preco, 4, 2), NumeroExibido(i.vDesc, 4, 2), i.Total().toString(2),
                            i.picms.toString(2), i.barcodeit};
        for (int k = 0; k < c.size(); ++k) {
            auto *item = new QTableWidgetItem(c.at(k));
            if (!editavel(k))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid3->setItem(r, k, item);
        }
    }
    m_preenchendo = false;
    lbContagem->setText(QString::number(m_itens.size()) + u" iten(s) encontrado"_s);
    lbTotal->setText(u"Total dos Itens: R$ "_s + total.toString(2));
    if (!m_itens.isEmpty())
        DBGrid3->setCurrentCell(0, Cest);
}

void Tf_itnfs::AoEditar(QTableWidgetItem *celula)
{
    if (m_preenchendo || !editavel(celula->column()))
        return;
    const int r = celula->row();
    ItemDaNota novo = m_itens.at(r);
    const QString t = celula->text();
    const int c = celula->column();
    if (c == Cest)
        novo.cest = t;
    else if (c == Ncm)
        novo.ncm = t;
    else if (c == Cst)
        novo.codcst = t;
    else if (c == Cfop)
        novo.cfop = t;
    else if (c == Und)
        novo.und = t;
    else if (c == Barras)
        novo.barcodeit = t;
    else if (c == Icms) {
        const std::optional<Currency> taxa = Currency::parse(t);
        if (!taxa) {
            MostraErro(u"Alíquota de ICMS inválida: informe um número de 0 a 100."_s);
            m_preenchendo = true;
            celula->setText(m_itens.at(r).picms.toString(2));
            m_preenchendo = false;
            return;
        }
        novo.picms = *taxa;
    }
    try {
        relatorios::CorrigirItemDaNota(m_contexto.DM().Conexao(), novo, c == Ncm && novo.ncm.trimmed() != m_itens.at(r).ncm.trimmed());
        novo.und = novo.und.trimmed().toUpper();
        m_itens[r] = novo;
        m_preenchendo = true;
        if (c == Und)
            celula->setText(novo.und);
        m_preenchendo = false;
        MostrarOGravadoNasOutrasLinhas(r);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The grid shows what is stored.
        m_preenchendo = true;
        const ItemDaNota &antes = m_itens.at(r);
        const QStringList valores{QString(), antes.cest, antes.ncm, antes.codcst, antes.cfop};
        if (c <= Cfop)
            celula->setText(valores.value(c));
        else if (c == Und)
            celula->setText(antes.und);
        else if (c == Barras)
            celula->setText(antes.barcodeit);
        else
            celula->setText(antes.picms.toString(2));
        m_preenchendo = false;
    }
}

// A correction reaches the other lines of the same product (its CEST, unit
// and barcode, and a changed NCM): they show what is stored now, or the next
// correction of one of them would write the old values back over it.
void Tf_itnfs::MostrarOGravadoNasOutrasLinhas(int editada)
{
    QList<ItemDaNota> gravados;
    try {
        gravados = relatorios::ListarItensDaNota(m_contexto.DM().Conexao(), codnf, empnf, modelo);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_preenchendo = true;
    for (int r = 0; r < m_itens.size(); ++r) {
        if (r == editada)
            continue;
        ItemDaNota &i = m_itens[r];
        for (const ItemDaNota &g : std::as_const(gravados)) {
            if (g.seq != i.seq)
                continue;
            i.cest = g.cest;
            i.ncm = g.ncm;
            i.und = g.und;
            i.barcodeit = g.barcodeit;
            const QList<QPair<int, QString>> celulas{{Cest, i.cest}, {Ncm, i.ncm}, {Und, i.und}, {Barras, i.barcodeit}};
            for (const auto &[coluna, texto] : celulas)
                if (QTableWidgetItem *celula = DBGrid3->item(r, coluna))
                    celula->setText(texto);
        }
    }
    m_preenchendo = false;
}

// Goes to the first item, from the current one on, whose description begins
// with the letters typed so far; when none does, the search starts again
// from this letter alone, after the current item. The column stays.
bool Tf_itnfs::BuscarPorNome(const QString &letra)
{
    const int n = int(m_itens.size());
    if (n == 0)
        return false;
    const int atual = std::max(DBGrid3->currentRow(), 0);
    const auto procurar = [&](const QString &inicio, int de) {
        for (int k = 0; k < n; ++k) {
            const int r = (de + k) % n;
            if (m_itens.at(r).deitem.trimmed().startsWith(inicio, Qt::CaseInsensitive))
                return r;
        }
        return -1;
    };
    int achada = m_busca.isEmpty() ? -1 : procurar(m_busca + letra, atual);
    if (achada >= 0)
        m_busca += letra;
    else {
        m_busca = letra;
        achada = procurar(m_busca, atual + 1);
    }
    if (achada < 0) {
        m_busca.clear();
        return false;
    }
    DBGrid3->setCurrentCell(achada, std::max(DBGrid3->currentColumn(), 0));
    return true;
}

bool Tf_itnfs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid3 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        const bool letra = t.size() == 1 && (t.at(0).isLetter() || (t.at(0) == u' ' && !m_busca.isEmpty()));
        if (letra && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && !letraEhValor(DBGrid3->currentColumn())) {
            BuscarPorNome(t);
            return true;
        }
        m_busca.clear();
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_itnfs::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vx::sales
