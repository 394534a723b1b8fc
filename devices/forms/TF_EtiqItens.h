#pragma once

#include "core/util/QtForward.h"
#include "devices/labels/ConsultaEtiquetas.h"
#include "devices/labels/LayoutsDeEtiquetas.h"
#include "devices/labels/TVIVoETQ.h"

#include <QDialog>
#include <QMap>

#include <functional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::devices::forms {

// "Etiquetas de Produtos": a list of products with copies each, printed on
// sheet and roll labels (report layouts), dot-matrix printers (the shell's
// text print dialog), Argox-type printers (fixed command streams to the
// port) and through the label-printer component. Nothing here writes to
// the database.
class TF_EtiqItens : public QDialog
{
public:
    TF_EtiqItens(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Set by a caller that hands over a list (JsonBuffer with Tag 1) before
    // the screen is shown.
    QString JsonBuffer;
    int Tag = 0;

    QLineEdit *ed_produto, *edtNome, *edFabricante, *edFornecedor, *edTaxa, *edValidade, *edExtra;
    QPushButton *btF2, *btFornecedor, *btMais, *btExcel, *btExcluir, *btLimpar, *btFechar;
    QComboBox *cbGrupo, *cbTabela, *cbEmpCad;
    QRadioButton *rbAcrescimo, *rbDesconto;
    QCheckBox *chkAtacado, *chkSemBarras;
    QLabel *lbPreco, *lbBarras, *lbUnd;
    QTableWidget *grade;
    // The label printer's settings.
    QComboBox *cbPorta, *cbModelo, *cbDPI, *cbBackFeed, *cbPaginaCodigo, *cbOrigem;
    QLineEdit *edTemperatura, *edMargemEsquerda, *edVelocidade, *edAvanco;
    QCheckBox *chkLimparMemoria;
    // One button per label layout, by its caption.
    QMap<QString, QPushButton *> Layouts;
    // Where "GC420t 10 X 4" sends its test label: the first serial line,
    // as the printer is set up; tests put a line of their own here.
    QString PortaDoGC420t = QStringLiteral("COM1");
    // Where the layouts printed without a preview go: empty, the system's
    // default printer; a name ending in ".pdf", that file.
    QString DestinoDaImpressao;

    const QList<ItemEtiqueta> &Lista() const { return m_lista; }
    TVIVoETQ &ETQ() { return m_etq; }

    void AdicionarItemDigitado(const QString &texto);
    void AdicionarItemPorCodigo(const QString &codigo);
    void AdicionarItemPorBarras(const QString &barras);
    void btMaisClick();
    void ed_produtoExit();
    void cbTabelaChange();
    void Excluir();
    void Limpar();
    void ConfigurarImpressoraEtiquetas();
    void LerConfiguracaoEtiquetas();
    void GravarConfiguracaoEtiquetas();
    // The list with the copies typed in the grid (1 for what is not a number).
    QList<ItemEtiqueta> Itens() const;
    static QString ArquivoDeConfiguracao();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void montarLayouts(QWidget *painel);
    void pesquisar(const QString &nome);
    void adicionar(const ItemEtiqueta &item);
    void adicionarAchado(const std::function<std::optional<ItemEtiqueta>()> &busca);
    void mostrarLista();
    void copiasDigitadas(QTableWidgetItem *item);
    void limparPrevia();
    void consultarProduto();
    void consultarFornecedor();
    FiltroEtiquetas filtro(const QString &nome) const;
    ConfiguracaoEtiquetas configuracao() const;
    void mostrarConfiguracao(const ConfiguracaoEtiquetas &c);

    void imprimirGrafico(LayoutGrafico layout);
    void imprimirMatricial(bool duasColunas);
    void imprimirArgox(LayoutArgox layout);
    void imprimirComponente(bool tira);
    void imprimirTesteGC420t();
    void imprimirSemPrevia(const report::Document &documento);

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<ConsultaEtiquetas> m_consulta;
    QList<ItemEtiqueta> m_lista;
    QList<TabelaDePreco> m_tabelas;
    QList<int> m_grupos; // codes in the order of the group box's entries; the first is blank
    TabelaDePreco m_tabela;
    TVIVoETQ m_etq;
    bool m_aberta = false;
    bool m_mostrandoLista = false;
};

} // namespace vx::devices::forms
