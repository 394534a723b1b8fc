#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ContagemDeEstoque.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Inventário de Estoque...": the store gathers products, types what it
// counted and concludes: every difference against the balance is posted as
// an inventory movement under one count number, whole.
class Tf_Invent : public QDialog
{
public:
    explicit Tf_Invent(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    const ListaDaContagem &Lista() const { return m_lista; }

    void FormShow();          // also "Limpar"
    void SpeedButton1Click(); // "OK": search and append
    void cbempChange();
    void BitBtn2Click();      // "Concluir"
    void BitBtn1Click();      // "Imprimir": the counting sheet
    void BitBtn5Click();      // "Apagar"
    void BitBtn6Click();      // "Abrir Arquivo": counts of a collector file
    void BitBtn8Click();      // "Salvar arquivo"
    void BitBtn7Click();      // "Importar do arquivo"
    void SpeedButton4Click(); // "F2" of the supplier
    void SpeedButton2Click(); // "F2" of the product code
    // What the three file buttons do once the file or name is chosen.
    void LerContagensDoArquivo(const QString &caminho);
    void SalvarLista(const QString &nomeDigitado);
    void ImportarLista(const QString &caminho);

    QComboBox *cbemp = nullptr, *cbempitem = nullptr, *cbgrupo = nullptr, *cbsubgrupo = nullptr, *cbfab = nullptr;
    QDateEdit *data = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *deitem = nullptr;
    QLabel *stFor = nullptr, *lbItenscont = nullptr, *lbdeitem = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *SpeedButton4 = nullptr, *SpeedButton2 = nullptr; // "F2" beside the supplier and the code
    QPushButton *SpeedButton1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr,
                *BitBtn4 = nullptr, *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 empresaContada() const;
    void mostrarLista(int atual = -1);
    void contagemDigitada(int linha, int coluna);
    void sairDoFornecedor();
    void sairDoGrupo();
    void sairDoCodigo();
    void relatorioDaConclusao(const ContagemConcluida &contagem);

    shell::IContextoDoMenu &m_contexto;
    ListaDaContagem m_lista;
    bool m_aberta = false;
    bool m_mostrando = false;
};

} // namespace vx::stock
