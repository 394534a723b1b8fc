#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/emissao/SeletorDeProdutos.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class RegrasDaNota;

// "Importa Produtos": the product picker of a consumer's invoice.
class Tf_ImportaProdutos final : public QWidget
{
public:
    Tf_ImportaProdutos(shell::IContextoDoMenu &contexto, RegrasDaNota &nota, QWidget *parent = nullptr);
    ~Tf_ImportaProdutos() override;

    SeletorDeProdutos &seletor() { return m_seletor; }
    bool modoDeBusca() const { return m_busca; }

    void FormShow();
    void NomeTabClick();
    void DBEdit1Exit();
    void DBEdit187Buscar();
    void Edit2Buscar();
    // Enter, "1" or "2" on a search result.
    void EscolherResultado(int linha, QChar tecla);
    void DBEdit190Exit();
    void DBEdit191Exit();
    void dbgvenEditButtonClick();
    void BitBtn1Click();

    QComboBox *NomeTab;
    QLineEdit *DBEdit1, *DBEdit187, *Edit2, *DBEdit190, *DBEdit191;
    QTableView *dbgven;
    QLabel *lbtotal;
    QPushButton *BitBtn1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarLista();
    void mostrarResultados();
    void incluir(const ProdutoEncontrado &p, bool minimo);
    bool buscar(QLineEdit *caixa, bool porFabricante);
    bool pode(const char *direito) const;
    // A typed key the box does not take: dropped, and the user told which
    // ones it takes (a point in a number is typed as the comma).
    bool teclaRecusada(QObject *objeto, const QKeyEvent *k);

    shell::IContextoDoMenu &m_contexto;
    RegrasDaNota &m_nota;
    SeletorDeProdutos m_seletor;
    std::vector<ProdutoEncontrado> m_resultados;
    QStandardItemModel *m_modelo;
    bool m_busca = false;
    int m_atual = -1;
    // The last text the description box searched, for as long as the picker lives.
    QString m_descricaoAnterior;
};

} // namespace vx::nfe
