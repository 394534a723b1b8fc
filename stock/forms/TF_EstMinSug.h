#pragma once

#include "core/ui/ListaAoAbrir.h"
#include "core/util/QtForward.h"
#include "stock/purchasing/PosicaoDeEstoque.h"

#include <QComboBox>
#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Posição de Estoque": the active products with their balance, minimum,
// monthly turnover and a suggested quantity; the marked rows go to the
// screen that opened it (F9): the purchase order (tag 0) with the
// suggestion, the store transfer (tag 2) with the store's balance. Only
// reads; the list comes a page at a time as the grid is scrolled.
class TF_EstMinSug : public QDialog
{
public:
    TF_EstMinSug(shell::IContextoDoMenu &contexto, IDestinoDaPosicao *destino, int tag, QWidget *parent = nullptr);

    void Consultar();             // "Consultar"
    void ConsultarMarcando(bool marcado); // F5, F6
    void AlternarMinimo();        // F7
    void MarcarAtual();           // F8
    void Entregar();              // F9
    void Resumo();                // "Resumo"
    void Excel();                 // "Excel"
    void MaisUmaPagina();

    const QList<LinhaDaPosicao> &Linhas() const { return m_linhas; }
    bool FimDaLista() const { return m_fim; }

    // The size of a page, lowered by tests.
    int tamanhoDaPagina = 200;

    ui::ListaAoAbrir *cbfab = nullptr, *cbgru = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit3 = nullptr, *mes = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QPushButton *btFornecedor = nullptr, *btConsultar = nullptr, *btResumo = nullptr, *btExcel = nullptr,
                *btFechar = nullptr;
    QTableWidget *qview = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs the statement again, every row marked `marcado`; false when it
    // failed (the message shown).
    bool executar(bool marcado);
    bool proximaPagina(); // false when the page could not be read (told)
    bool carregarTudo();
    FiltroDaPosicao filtro() const;
    void acrescentar(const QList<LinhaDaPosicao> &linhas);
    void mostrarLinha(int r);
    void celulaAlterada(int linha, int coluna);
    void procurarFornecedor();
    bool teclaDaGrade(int tecla);

    shell::IContextoDoMenu &m_contexto;
    IDestinoDaPosicao *m_destino;
    int m_tag;
    bool m_minimo = false;
    bool m_marcado = false;
    bool m_fim = true;
    bool m_mostrando = false;
    FiltroDaPosicao m_filtro;
    QList<LinhaDaPosicao> m_linhas;
};

} // namespace vx::stock
