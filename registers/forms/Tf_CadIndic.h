#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/CadastroDeIndicadores.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// "Cadastro de Indicadores de Clientes": the buyers and indicators, a grid
// of every row above the boxes of the current one.
class Tf_CadIndic final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_CadIndic(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_CadIndic() override;

    void Abrir();                 // the list on its first row
    void IrPara(int cdindic);     // the row of that code; none: the list stays
    void NovoClick();
    void SalvarClick();
    void NomeExit();
    void ApelidoExit();
    int Atual() const { return m_atual; }

    QTableWidget *DBGrid1 = nullptr;
    QLineEdit *edCodigo = nullptr, *edNome = nullptr, *edApelido = nullptr, *edComissao = nullptr,
              *edEndereco = nullptr, *edBairro = nullptr, *edCep = nullptr, *edBanco = nullptr, *edAgencia = nullptr,
              *edConta = nullptr, *edOp = nullptr, *edCelular = nullptr, *edCaubr = nullptr, *edDocumento = nullptr;
    QComboBox *cbProfissao = nullptr, *cbVendedor = nullptr;
    QPushButton *btNovo = nullptr, *btSalvar = nullptr, *btFechar = nullptr, *btF2 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void mostrar(int linha);
    void somenteLeitura(bool sim);
    void consultar();
    void avisarDuplicado(int codigo);
    CadastroDeIndicadores cadastro();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    QList<Indicador> m_linhas;
    int m_atual = -1;
    bool m_editando = false;
    bool m_aberto = false;
};

} // namespace vx::registers
