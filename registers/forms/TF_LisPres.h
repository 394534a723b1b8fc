#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/ListasDeIndicacao.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Listas de Indicação". Modes (Tag): 0 search and create, 1
// adding items to the selected list, 2 marking items for the sales-order
// screen number `tela`, 3 as 0 from the promotions register.
class TF_LisPres final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_LisPres(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_LisPres() override;

    int Tag = 0;
    int tela = 1;

    bool Edit1Exit();
    void SpeedButton6Click();
    void SelecionarLista(int linha);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void btImprimirClick(); // "Imprimir Lista": the list chosen below with its items
    void DBEdit2Exit();
    void BuscarPelaDescricao();
    void EscolherResultado(int linha);
    void DBEdit5Exit();
    void AlternarMarca(int linha);
    void EnviarMarcados();

    bool EmEntrada() const { return m_entrada; }
    const QList<ItemDaLista> &Itens() const { return m_itens; }
    const QList<ListaDeIndicacao> &Listas() const { return m_listas; }

    QLineEdit *Edit1 = nullptr, *edReferente = nullptr, *edCodigo = nullptr, *edDescricao = nullptr, *edMarca = nullptr,
              *edUnidade = nullptr;
    QComboBox *cbAno = nullptr, *cbEmpresa = nullptr, *cbGrupoMarca = nullptr;
    QRadioButton *rbGrupo = nullptr, *rbMarca = nullptr;
    QLabel *lbNome = nullptr;
    QTableWidget *grdListas = nullptr, *grdItens = nullptr;
    QWidget *pnEntrada = nullptr;
    QLabel *pnItens = nullptr; // "Itens da Lista de Indicação Selecionada", in search state
    QPushButton *btF2 = nullptr, *SpeedButton6 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr,
                *btImprimir = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abrir();
    void mostrarListas();
    void mostrarItens();
    // The groups (or brands) of the current list's items into the
    // group/brand box, the first one chosen.
    void preencherGruposOuMarcas();
    void mostrarResultados();
    void salvar();
    EmpresaDaLista empresa() const;
    ListasDeIndicacao listas();

    shell::IContextoDoMenu &m_contexto;
    QList<ListaDeIndicacao> m_listas;
    QList<ItemDaLista> m_itens, m_resultados;
    std::optional<ItemDaLista> m_escolhido;
    int m_empcli = 0;
    bool m_entrada = false, m_mostrandoResultados = false;
    // The last search, read again when the form is reset after a save.
    std::optional<FiltroDasListas> m_busca;
    bool m_copiarDaLista = true;
};

} // namespace vx::registers
