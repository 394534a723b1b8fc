#pragma once

#include "core/util/QtForward.h"
#include "registers/service/CarteirasDoSocio.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// "Emissão de Carteirinhas": the front or back of a member, benefactor or
// dependant card of the member of a registration number.
class TF_EmissaoCarteirinhas final : public QDialog
{
    Q_OBJECT
public:
    TF_EmissaoCarteirinhas(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_EmissaoCarteirinhas() override;

    void edMatriculaExit();
    void btPesquisarClick();
    void btFrenteClick();
    void btVersoClick();

    QLineEdit *edMatricula = nullptr, *edValidade = nullptr;
    QLabel *lbSocio = nullptr;
    QCheckBox *ckSocio = nullptr, *ckBenemerito = nullptr, *ckDependente = nullptr;
    QRadioButton *rbDependentes[4] = {};
    QPushButton *btPesquisar = nullptr, *btFrente = nullptr, *btVerso = nullptr, *btFechar = nullptr;

private:
    // The positions file beside the program; its errors stop the print.
    PosicoesDasCarteiras posicoes() const;
    void visualizar(const report::Document &d);

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    std::optional<SocioDaCarteira> m_socio;
};

} // namespace vx::registers
